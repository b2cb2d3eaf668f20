// packing.mjs: what the single-file playable's packer and the ads' share:
// their command line, reading a file or saying which one could not be read,
// and the program's three parts packed into the page (unpacked in the
// browser by loader.js).
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

/// The packer named `tool`: fail(message) ends it with exit code 2 and the
/// message; options(wanted) reads its "--key value" pairs, every wanted key
/// and no other; read(file) gives the file's bytes or fails naming it.
export function packer(tool) {
  const fail = (message) => {
    console.error(`${tool}: ${message}`);
    process.exit(2);
  };
  const options = (wanted) => {
    const found = {};
    const args = process.argv.slice(2);
    for (let i = 0; i < args.length; i += 2) {
      const key = args[i].replace(/^--/, '');
      if (!wanted.includes(key)) fail(`unknown option ${args[i]}`);
      if (i + 1 >= args.length) fail(`${args[i]} needs a value`);
      found[key] = args[i + 1];
    }
    for (const key of wanted) if (!found[key]) fail(`--${key} is missing`);
    return found;
  };
  const read = (file) => {
    try {
      return readFileSync(file);
    } catch (error) {
      fail(`${file}: cannot be read (${error.code ?? error.message})`);
    }
  };
  return { fail, options, read };
}

/// Script text inline in the page, its "</script" kept from closing the tag.
export const script = (text) => `<script>\n${text.replace(/<\/script/gi, '<\\/script')}\n</script>`;

const packed = (id, bytes) =>
  `<script type="application/octet-stream" id="${id}">${gzipSync(bytes, { level: 9 }).toString('base64')}</script>`;

/// The program (its .js, with the .wasm and .data beside it) as the page's three packed parts,
/// and its sounds as a fourth where they are a file of their own (`sounds`; see page.js).
export function packedProgram(read, program, sounds = null) {
  const base = program.replace(/\.js$/, '');
  return [
    packed('ballgame-program', read(program)),
    packed('ballgame-wasm', read(`${base}.wasm`)),
    packed('ballgame-data', read(`${base}.data`)),
    ...(sounds ? [packed('ballgame-sounds', read(sounds))] : []),
  ].join('\n');
}
