#!/usr/bin/env node
// What takes the space in the web build's WebAssembly: the size of each
// section, and of the code by where it comes from (Box2D, SDL2, the C++
// library, JSON, stb, our own code), judged by function name, read from a
// build that kept its function names:
//
//   cmake --build --preset web --target ballgame_named
//   node tools/web-wasm-sizes.mjs [build/web-build/named/ballgame_named.wasm]
import { readFileSync } from 'node:fs';

const file = process.argv[2] || 'build/web-build/named/ballgame_named.wasm';
const wasm = readFileSync(file);

function leb(at) {
  let value = 0, shift = 0, byte;
  do {
    byte = wasm[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return [value, at];
}

const SECTION_NAMES = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start', 'element',
                       'code', 'data', 'data count', 'tag'];
const sections = [];
let importedFunctions = 0, bodies = [], names = new Map();
for (let at = 8; at < wasm.length;) {
  const id = wasm[at];
  let size;
  [size, at] = leb(at + 1);
  const start = at, end = at + size;
  let name = SECTION_NAMES[id] || `section ${id}`;
  if (id === 0) {
    let length;
    [length, at] = leb(at);
    name = `custom "${wasm.toString('utf8', at, at + length)}"`;
    if (name === 'custom "name"') {
      for (let p = at + length; p < end;) {
        const kind = wasm[p];
        let subSize;
        [subSize, p] = leb(p + 1);
        if (kind === 1) {
          let count, q = p;
          [count, q] = leb(q);
          for (let i = 0; i < count; ++i) {
            let index, nameLength;
            [index, q] = leb(q);
            [nameLength, q] = leb(q);
            names.set(index, wasm.toString('utf8', q, q + nameLength));
            q += nameLength;
          }
        }
        p += subSize;
      }
    }
  } else if (id === 2) {
    let count, p = start;
    [count, p] = leb(p);
    for (let i = 0; i < count; ++i) {
      let n;
      [n, p] = leb(p); p += n;  // module
      [n, p] = leb(p); p += n;  // field
      const kind = wasm[p++];
      if (kind === 0) { [, p] = leb(p); importedFunctions++; }
      else if (kind === 1) { p += 1; const flags = wasm[p++]; [, p] = leb(p); if (flags & 1) [, p] = leb(p); }
      else if (kind === 2) { const flags = wasm[p++]; [, p] = leb(p); if (flags & 1) [, p] = leb(p); }
      else if (kind === 3) { p += 2; }
      else if (kind === 4) { p += 1; [, p] = leb(p); }
    }
  } else if (id === 10) {
    let count, p = start;
    [count, p] = leb(p);
    for (let i = 0; i < count; ++i) {
      let bodySize;
      [bodySize, p] = leb(p);
      bodies.push(bodySize);
      p += bodySize;
    }
  }
  sections.push({ name, size });
  at = end;
}

const GROUPS = [
  ['Box2D', /(^|[^A-Za-z])b2[A-Z]/],
  ['SDL2', /^(SDL_|SDL[A-Z]|_?SDL|Emscripten_|Blit|egl[A-Z]|Map[A-Z]|Calculate)/],
  ['JSON (nlohmann)', /nlohmann/],
  ['stb (font, PNG)', /^stb|stbtt|stbi/],
  ['C++ library and libc', /^(std::|void std::|__|operator |_Z|[a-z_0-9]+$)/],
];
const groups = new Map();
let named = 0;
bodies.forEach((size, i) => {
  const name = names.get(importedFunctions + i) || '';
  if (name) named++;
  const group = (GROUPS.find(([, pattern]) => pattern.test(name)) || ['ours: engine layer, game, start-up'])[0];
  groups.set(group, (groups.get(group) || 0) + size);
});

const kb = (n) => `${(n / 1024).toFixed(0).padStart(6)} KiB`;
console.log(`${file}: ${kb(wasm.length)}`);
console.log('sections:');
for (const s of sections.sort((a, b) => b.size - a.size)) console.log(`  ${s.name.padEnd(24)} ${kb(s.size)}`);
const code = bodies.reduce((a, b) => a + b, 0);
console.log(`code by origin (${bodies.length} functions, ${named} named):`);
for (const [group, size] of [...groups].sort((a, b) => b[1] - a[1]))
  console.log(`  ${group.padEnd(32)} ${kb(size)}  ${((100 * size) / code).toFixed(0).padStart(3)} %`);
