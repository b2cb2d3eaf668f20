// network-mraid.js: the ad inside an MRAID container (AppLovin, Unity,
// ironSource, Mintegral, Vungle and the other networks that take one HTML
// file). The container serves mraid.js, which the page loads first. The ad
// may start once the container is ready (its state is no longer "loading")
// and the ad is seen: MRAID 3's exposureChange where the container has it
// (seen when any part of it is exposed), else isViewable and viewableChange.
// The store opens only through mraid.open. The orientation is left to the
// container: the game keeps its portrait picture in either. Opened with no
// container (from the disk, to try it), it plays as a page.

var ballgameNetwork = (function() {
  function hasMraid() { return typeof mraid !== 'undefined' && mraid && typeof mraid.getState === 'function'; }

  return {
    name: 'mraid',
    // Calls changed({ready, viewable}) now or later, and on every change.
    watch: function(changed) {
      if (!hasMraid()) {
        changed({ ready: true, viewable: true });
        return;
      }
      var viewable = false, exposureHeard = false;
      function seen(now) {
        viewable = now;
        changed({ ready: true, viewable: viewable });
      }
      function onReady() {
        mraid.removeEventListener('ready', onReady);
        mraid.addEventListener('viewableChange', function(now) { if (!exposureHeard) seen(!!now); });
        if (typeof mraid.getVersion === 'function' && parseFloat(mraid.getVersion()) >= 3) {
          mraid.addEventListener('exposureChange', function(percent) {
            exposureHeard = true;
            seen(typeof percent === 'number' && percent > 0);
          });
        }
        if (!exposureHeard) seen(!!mraid.isViewable());
      }
      changed({ ready: false, viewable: false });
      if (mraid.getState() === 'loading') mraid.addEventListener('ready', onReady);
      else onReady();
    },
    install: function(stores) {
      if (hasMraid()) mraid.open(stores.url);
      else window.open(stores.url, '_blank');
    },
  };
})();
