// The single-file page carries its wasm and its content gzipped, each in a block of its own
// (app/web/pack-page.py). The wasm's block comes before this script: it is unpacked and compiled
// as one stream. The content's block follows the script, and is unpacked into /content while the
// wasm compiles; the game's start waits for it as for any run dependency.
(function () {
  var files = null;
  var startWaits = false;
  // Thrown outside the promise that found it, so the page's error handler shows it.
  var stop = function (error) { setTimeout(function () { throw error; }, 0); };
  var fail = function (what, why) { throw new Error("the page's " + what + " cannot be read: " + why); };
  var blockBytes = function (id, what) {
    var block = document.getElementById(id);
    if (!block) fail(what, "it is not in the page");
    var text = block.textContent;
    block.remove(); // its text is megabytes the page no longer needs
    return text;
  };
  var base64Bytes = function (text, what) {
    var raw;
    try { raw = atob(text); } catch (e) { fail(what, "it is not base64"); }
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  };
  var unpacked = function (bytes, type) {
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream, { headers: { "Content-Type": type } });
  };

  Module.instantiateWasm = function (imports, receive) {
    var done = function (result) { receive(result.instance, result.module); };
    var failed = function (e) { stop(new Error("the page's wasm cannot be read: " + (e && e.message || e))); };
    try {
      var bytes = base64Bytes(blockBytes("runway-wasm", "wasm"), "wasm");
      WebAssembly.instantiateStreaming(unpacked(bytes, "application/wasm"), imports).catch(function () {
        // A browser that compiles no stream it did not fetch still takes the bytes whole.
        return unpacked(bytes, "application/octet-stream").arrayBuffer()
          .then(function (wasm) { return WebAssembly.instantiate(wasm, imports); });
      }).then(done, failed);
    } catch (e) {
      failed(e); // the loader would only log it, and the splash would stand for ever
    }
    return {};
  };

  var split = function (index, bytes) {
    var list = [];
    var at = 0;
    index.forEach(function (entry) {
      var path = entry[0], size = entry[1];
      // Our own build wrote the list: still, nothing lands outside /content.
      if (typeof path !== "string" || path.split("/").some(function (p) { return p === "" || p === "." || p === ".."; }) ||
          !(size >= 0) || at + size > bytes.length) fail("content", "the entry " + JSON.stringify(entry) + " is damaged");
      list.push([path, bytes.subarray(at, at + size)]);
      at += size;
    });
    if (at !== bytes.length) fail("content", "it holds more bytes than its list names");
    return list;
  };
  var unpack = function () {
    var text = blockBytes("runway-content", "content");
    var newline = text.indexOf("\n");
    var index;
    try { index = JSON.parse(text.slice(0, newline)); } catch (e) { fail("content", "its list of files is damaged"); }
    if (!Array.isArray(index)) fail("content", "its list of files is damaged");
    unpacked(base64Bytes(text.slice(newline + 1), "content"), "application/octet-stream").arrayBuffer().then(function (data) {
      files = split(index, new Uint8Array(data));
      if (startWaits) { write(); removeRunDependency("runway-content"); }
    }).catch(function (e) { stop(e instanceof Error ? e : new Error("the page's content cannot be read: " + e)); });
  };
  var write = function () {
    files.forEach(function (file) {
      var path = "/content/" + file[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, file[1], { canOwn: true });
    });
    files = [];
  };
  Module.preRun = [].concat(Module.preRun || [], function () {
    if (files) { write(); return; }
    startWaits = true;
    addRunDependency("runway-content");
  });
  // After the script has run (and the wasm's compile has begun) and the block is parsed.
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", unpack);
  else setTimeout(unpack, 0);
})();
