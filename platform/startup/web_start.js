// The start-up's calls to the page (web_main.cpp): what the page gives the program, and its end.
mergeInto(LibraryManager.library, {
  // 1 for English, 0 for French: the page walked navigator.languages.
  vornik_start_language: function () {
    var page = Module['vornikPage'];
    page.begun();
    return page.language === 'en' ? 1 : 0;
  },

  // The site's font, which the page fetched, as a file at `path`; 0 when the page has none.
  vornik_start_font__deps: ['$FS', '$PATH'],
  vornik_start_font: function (path) {
    var bytes = Module['vornikPage'].fontBytes;
    if (!bytes) return 0;
    path = UTF8ToString(path);
    FS.mkdirTree(PATH.dirname(path));
    FS.writeFile(path, new Uint8Array(bytes));
    return 1;
  },

  vornik_start_ended: function (result) {
    Module['vornikPage'].programEnded(result);
  },
});
