// MessageBox: SDL's simple message box, which needs no window of our own.
#include "platform/desktop/MessageBox.h"

#include "platform/sdl/SdlLibrary.h"

bool ShowErrorMessageBox(const std::string& title, const std::string& text) {
    std::string error;
    const SdlLibrary* sdl = LoadSdl(error);
    return sdl && sdl->SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}
