// The container's side, for containers whose own click-through call, ExitApi.exit(), leads to the
// store the network was given: they show the ad when it can be seen, so it starts at once. A page
// with no such container opens the address itself.
var runwayAdapter = (function () {
  "use strict";
  function container() {
    var api = window.ExitApi;
    return api && typeof api.exit === "function" ? api : null;
  }
  return {
    start: function (show) { show(); },
    open: function (address) {
      var api = container();
      if (api) api.exit();
      else window.open(address, "_blank");
    },
  };
})();
