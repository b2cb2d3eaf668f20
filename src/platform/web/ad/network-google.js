// network-google.js: the ad as a Google Ads HTML5 playable (App campaigns).
// Google's exitapi.js, loaded by the page, is the only outside script; the
// call to action is ExitApi.exit(), which opens the store the campaign names
// (the address is not passed). The page's own visibility pauses the game,
// and the browser keeps it silent until the first touch.

var ballgameNetwork = {
  name: 'google',
  watch: function(changed) { changed({ ready: true, viewable: true }); },
  install: function(stores) {
    if (typeof ExitApi !== 'undefined' && ExitApi && typeof ExitApi.exit === 'function') ExitApi.exit();
    else window.open(stores.url, '_blank');
  },
};
