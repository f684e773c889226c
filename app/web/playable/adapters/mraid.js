// The container's side, for containers that speak MRAID: start once it is ready and the ad can be
// seen, follow what it says of sight and size, and leave for the store through it. A page with no
// container starts at once and opens the address itself.
var runwayAdapter = (function () {
  "use strict";
  function container() {
    var mraid = window.mraid;
    return mraid && typeof mraid.getState === "function" && typeof mraid.addEventListener === "function" ? mraid : null;
  }
  return {
    start: function (show, viewableChanged, sizeChanged) {
      var mraid = container();
      if (!mraid) { show(); return; }
      var shown = false;
      var onViewable = function (viewable) {
        if (shown) { viewableChanged(!!viewable); return; }
        if (!viewable) return;
        shown = true;
        show();
      };
      var onReady = function () {
        mraid.removeEventListener("ready", onReady);
        mraid.addEventListener("viewableChange", onViewable);
        mraid.addEventListener("sizeChange", sizeChanged);
        if (mraid.isViewable()) onViewable(true);
      };
      if (mraid.getState() === "loading") mraid.addEventListener("ready", onReady);
      else onReady();
    },
    open: function (address) {
      var mraid = container();
      if (mraid) mraid.open(address);
      else window.open(address, "_blank");
    },
  };
})();
