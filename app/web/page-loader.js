// The single-file page carries its content in a block of its own (app/web/embed-content.py), after
// the script: the wasm starts compiling first, and the content is unpacked into /content while it
// does. The game's start waits for it as for any run dependency.
(function () {
  var files = null;
  var startWaits = false;
  var fail = function (why) { throw new Error("the page's content cannot be read: " + why); };
  var unpack = function () {
    var block = document.getElementById("runway-content");
    if (!block) fail("it is not in the page");
    var text = block.textContent;
    var newline = text.indexOf("\n");
    var index;
    try { index = JSON.parse(text.slice(0, newline)); } catch (e) { fail("its list of files is damaged"); }
    var raw = atob(text.slice(newline + 1));
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    block.remove(); // its text is megabytes the page no longer needs
    files = [];
    var at = 0;
    index.forEach(function (entry) {
      var path = entry[0], size = entry[1];
      // Our own build wrote the list: still, nothing lands outside /content.
      if (typeof path !== "string" || path.split("/").some(function (p) { return p === "" || p === "." || p === ".."; }) ||
          !(size >= 0) || at + size > bytes.length) fail("the entry " + JSON.stringify(entry) + " is damaged");
      files.push([path, bytes.subarray(at, at + size)]);
      at += size;
    });
    if (at !== bytes.length) fail("it holds more bytes than its list names");
    if (startWaits) { write(); removeRunDependency("runway-content"); }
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
