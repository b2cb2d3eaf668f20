// inflate.js: gzip decoding in plain JavaScript, for the browsers that lack
// DecompressionStream (Safari before 16.4, older Android web views). Slower
// than the browser's own, and only used where that is missing. DEFLATE as
// RFC 1951 gives it: stored, fixed and dynamic Huffman blocks, decoded one
// bit at a time (canonical codes, counted per length).
//
//   var bytes = ballgameInflate.gunzip(gzipBytes);   // Uint8Array in, Uint8Array out; throws on bad data

var ballgameInflate = (function() {
  var LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
                     131, 163, 195, 227, 258];
  var LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  var DIST_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
                   2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  var DIST_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  var CODE_LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code: how many codes of each length, and the symbols in code order.
  function Code(lengths, count) {
    this.counts = new Uint16Array(16);
    this.symbols = new Uint16Array(count);
    var offsets = new Uint16Array(16), i;
    for (i = 0; i < count; ++i) this.counts[lengths[i]]++;
    this.counts[0] = 0;
    for (i = 1; i < 16; ++i) offsets[i] = offsets[i - 1] + this.counts[i - 1];
    for (i = 0; i < count; ++i) if (lengths[i]) this.symbols[offsets[lengths[i]]++] = i;
  }

  var fixedLiterals, fixedDistances;
  function fixedCodes() {
    if (fixedLiterals) return;
    var lengths = new Uint8Array(288), i;
    for (i = 0; i < 144; ++i) lengths[i] = 8;
    for (; i < 256; ++i) lengths[i] = 9;
    for (; i < 280; ++i) lengths[i] = 7;
    for (; i < 288; ++i) lengths[i] = 8;
    fixedLiterals = new Code(lengths, 288);
    for (i = 0; i < 30; ++i) lengths[i] = 5;
    fixedDistances = new Code(lengths, 30);
  }

  function inflate(input, start, output) {
    var at = start, bitBuffer = 0, bitCount = 0, out = 0;
    function fail(what) { throw new Error('damaged compressed data: ' + what); }
    function bits(n) {
      while (bitCount < n) {
        if (at >= input.length) fail('it ends early');
        bitBuffer |= input[at++] << bitCount;
        bitCount += 8;
      }
      var value = bitBuffer & ((1 << n) - 1);
      bitBuffer >>>= n;
      bitCount -= n;
      return value;
    }
    function decode(code) {
      var value = 0, first = 0, index = 0;
      for (var length = 1; length < 16; ++length) {
        value |= bits(1);
        var count = code.counts[length];
        if (value - count < first) return code.symbols[index + (value - first)];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
      }
      fail('a code that is not in its table');
    }
    function put(byte) {
      if (out >= output.length) fail('more data than its stated size');
      output[out++] = byte;
    }
    function codes(literals, distances) {
      for (;;) {
        var symbol = decode(literals);
        if (symbol < 256) {
          put(symbol);
        } else if (symbol === 256) {
          return;
        } else {
          symbol -= 257;
          if (symbol >= 29) fail('a length code out of range');
          var length = LENGTH_BASE[symbol] + bits(LENGTH_EXTRA[symbol]);
          var d = decode(distances);
          if (d >= 30) fail('a distance code out of range');
          var distance = DIST_BASE[d] + bits(DIST_EXTRA[d]);
          if (distance > out) fail('a distance before the start');
          if (out + length > output.length) fail('more data than its stated size');
          for (var i = 0; i < length; ++i, ++out) output[out] = output[out - distance];
        }
      }
    }
    function dynamicCodes() {
      var literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
      var lengths = new Uint8Array(320), i;
      for (i = 0; i < lengthCount; ++i) lengths[CODE_LENGTH_ORDER[i]] = bits(3);
      var lengthCode = new Code(lengths, 19);
      lengths = new Uint8Array(320);
      for (i = 0; i < literalCount + distanceCount;) {
        var symbol = decode(lengthCode), repeat = 0, value = 0;
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        if (symbol === 16) {
          if (i === 0) fail('a repeat with nothing before it');
          value = lengths[i - 1];
          repeat = 3 + bits(2);
        } else if (symbol === 17) {
          repeat = 3 + bits(3);
        } else {
          repeat = 11 + bits(7);
        }
        if (i + repeat > literalCount + distanceCount) fail('too many code lengths');
        while (repeat--) lengths[i++] = value;
      }
      codes(new Code(lengths, literalCount), new Code(lengths.subarray(literalCount), distanceCount));
    }

    var last;
    do {
      last = bits(1);
      var type = bits(2);
      if (type === 0) {
        bitBuffer = 0;
        bitCount = 0;  // a stored block starts at the next byte
        if (at + 4 > input.length) fail('it ends early');
        var length = input[at] | (input[at + 1] << 8), check = input[at + 2] | (input[at + 3] << 8);
        at += 4;
        if ((length ^ 0xffff) !== check) fail('a stored block with a bad length');
        if (at + length > input.length || out + length > output.length) fail('a stored block out of bounds');
        output.set(input.subarray(at, at + length), out);
        at += length;
        out += length;
      } else if (type === 1) {
        fixedCodes();
        codes(fixedLiterals, fixedDistances);
      } else if (type === 2) {
        dynamicCodes();
      } else {
        fail('a block of an unknown type');
      }
    } while (!last);
    if (out !== output.length) fail('less data than its stated size');
    return output;
  }

  function gunzip(bytes) {
    if (bytes.length < 18 || bytes[0] !== 0x1f || bytes[1] !== 0x8b || bytes[2] !== 8)
      throw new Error('not gzip data');
    var flags = bytes[3], at = 10;
    if (flags & 4) at += 2 + (bytes[at] | (bytes[at + 1] << 8));  // extra field
    if (flags & 8) while (bytes[at++]) {}                           // file name
    if (flags & 16) while (bytes[at++]) {}                          // comment
    if (flags & 2) at += 2;                                          // header check
    var end = bytes.length;
    var size = (bytes[end - 4] | (bytes[end - 3] << 8) | (bytes[end - 2] << 16) | (bytes[end - 1] << 24)) >>> 0;
    // DEFLATE expands at most 1032 times: a larger stated size is damage, not a reason to allocate it.
    if (size > (end - at) * 1032) throw new Error('damaged compressed data: its stated size is impossible');
    return inflate(bytes, at, new Uint8Array(size));
  }

  return { gunzip: gunzip };
})();
