// The web backend's calls to the page (web_backend.cpp): the page's screen is Module.vornikPage,
// which the page hands to each start of the program (web_screen.js, web_page_host.js).
mergeInto(LibraryManager.library, {
  vornik_page_show: function (pixels, left, top, width, height) {
    Module['vornikPage'].show(HEAPU8.subarray(pixels, pixels + width * height * 4), left, top, width, height);
  },

  vornik_page_take_input: function (record) {
    var input = Module['vornikPage'].takeInput();
    if (!input) return 0;
    HEAP32.set(input, record >> 2);
    return 1;
  },

  // Called back at once when input is already there, else by the page's next input.
  vornik_page_wait__deps: ['$Asyncify'],
  vornik_page_wait: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['vornikPage'].waitForInput(wakeUp);
    });
  },
});
