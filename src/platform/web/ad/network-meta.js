// network-meta.js: the ad as Meta's playable (Facebook, Instagram, Audience
// Network). Meta's player shows it when it is ready and gives no signal of
// its own; the page's own visibility still pauses the game. The call to
// action is FbPlayableAd.onCTAClick(), which opens the store Meta's
// campaign names (the address is not passed).

var ballgameNetwork = {
  name: 'meta',
  watch: function(changed) { changed({ ready: true, viewable: true }); },
  install: function(stores) {
    if (typeof FbPlayableAd !== 'undefined' && FbPlayableAd && typeof FbPlayableAd.onCTAClick === 'function')
      FbPlayableAd.onCTAClick();
    else window.open(stores.url, '_blank');
  },
};
