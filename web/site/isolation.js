// Makes the page cross-origin isolated where its server does not (see
// isolation-worker.js): registers the service worker and loads the page
// once more through it. Only once per visit, so that a browser that
// refuses either keeps the page as it is.
'use strict';

(() => {
  if (self.crossOriginIsolated || !('serviceWorker' in navigator) || !self.isSecureContext) return;
  const key = 'plyfail-isolation-reload';
  if (sessionStorage.getItem(key) !== null) return;
  navigator.serviceWorker.register('isolation-worker.js').then(() => navigator.serviceWorker.ready).then(() => {
    sessionStorage.setItem(key, '1');
    location.reload();
  }, () => {});
})();
