# The hardening Debian builds its packages with (dpkg-buildflags' defaults): a
# strong stack protector, libc calls checked for overflows where the compiler
# can see the sizes (this needs optimisation, so the -O0 sanitizer build goes
# without), and a read-only relocation table bound at start.
if(NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong -Wformat -Wformat-security)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
