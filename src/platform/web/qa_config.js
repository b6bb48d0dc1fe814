// A QA run points the page's game at its own local servers as `wordpic --config NAME=VALUE` does
// on the desktop, through the page's address (repeatable, each value URL-encoded):
//   http://127.0.0.1:8025/?config=updateCheckUrl%3Dhttp%3A%2F%2F127.0.0.1%3A8000%2Fupdate%3F
// Taken only from a page served on this machine (127.0.0.1, localhost, [::1]): a link to a
// published page cannot point its game at other servers.
(function () {
  var asked = new URLSearchParams(window.location.search).getAll('config');
  if (asked.length === 0) return;
  var host = window.location.hostname;
  if (host !== '127.0.0.1' && host !== 'localhost' && host !== '[::1]') {
    console.warn('wordpic: ?config= is ignored: it is taken only from a page served on this ' +
                 'machine (127.0.0.1, localhost or [::1])');
    return;
  }
  var args = (Module.arguments || []).slice();
  asked.forEach(function (value) {
    args.push('--config', value);
  });
  Module.arguments = args;
})();
