# Writes the site's tobul.js (OUTPUT): Emscripten's loader (LOADER, whose factory is
# createTobulFrom) and the program's WebAssembly (WASM) inside it as hexadecimal digits, behind
# the factory the page calls, createTobul. One file, so that the site runs from disk as from a
# server; hexadecimal rather than the loader's own base64 because the digits keep the bytes'
# boundaries, so that gzip finds the binary's repeats in them: 59.5 KB gzipped against 69.4.
file(READ ${LOADER} loader)
file(READ ${WASM} digits HEX)
string(CONFIGURE [=[
@loader@
// The program's WebAssembly, two digits a byte, decoded once for every instance the page makes:
// by the browser where it can (a tenth of the time, which the title waits for), else here.
var createTobul = (function(digits) {
  var binary = null;
  function Digit(code) { return code < 58 ? code - 48 : code - 87; }
  function Decode() {
    if (typeof Uint8Array.fromHex === 'function') return Uint8Array.fromHex(digits);
    var bytes = new Uint8Array(digits.length / 2);
    for (var i = 0; i < bytes.length; ++i)
      bytes[i] = Digit(digits.charCodeAt(2 * i)) << 4 | Digit(digits.charCodeAt(2 * i + 1));
    return bytes;
  }
  return function(settings) {
    binary = binary || Decode();
    return createTobulFrom(Object.assign({wasmBinary: binary}, settings));
  };
})('@digits@');
]=] script @ONLY)
file(WRITE ${OUTPUT} "${script}")
