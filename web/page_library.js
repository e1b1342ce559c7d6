// The page script's functions as the WebAssembly program imports them (web/Page.h): each takes
// the C arguments, turns pointers into texts and pixels, and calls Module.page, the page script's
// object given to the module at its creation. UTF8ToString, lengthBytesUTF8 and stringToUTF8 are
// the runtime's, kept in by the link's EXPORTED_RUNTIME_METHODS (CMakeLists.txt).
function pageText(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

mergeInto(LibraryManager.library, {
  $pageText: pageText,
  page_create_window: function (window) { Module.page.createWindow(window); },
  page_input_text__deps: ['$pageText', 'malloc'],
  page_input_text: function (box) { return pageText(Module.page.inputText(box)); },
  page_set_result_visible: function (box, visible) { Module.page.setResultVisible(box, !!visible); },
  page_set_result_text: function (box, text) { Module.page.setResultText(box, UTF8ToString(text)); },
  page_announce: function (text) { Module.page.announce(UTF8ToString(text)); },
  page_main_client_width: function () { return Module.page.mainClientSize()[0]; },
  page_main_client_height: function () { return Module.page.mainClientSize()[1]; },
  page_plot_width: function () { return Module.page.plotArea().width; },
  page_plot_height: function () { return Module.page.plotArea().height; },
  page_plot_scale: function () { return Module.page.plotArea().scale; },
  page_show_plot: function (pixels, width, height) {
    // A view of the program's memory, which the canvas copies from at once.
    Module.page.showPlot(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                         height);
  },
  page_describe_plot: function (text) { Module.page.describePlot(UTF8ToString(text)); },
  page_is_visible: function (window) { return Module.page.isVisible(window); },
  page_is_enabled: function (window) { return Module.page.isEnabled(window); },
  page_set_enabled: function (window, enabled) { Module.page.setEnabled(window, !!enabled); },
  page_keep_focus: function (window) { Module.page.keepFocus(window); },
  page_give_focus_back: function () { Module.page.giveFocusBack(); },
  page_hide: function (window) { Module.page.hide(window); },
  page_show: function (window) { Module.page.show(window); },
  page_bring_to_front: function (window) { Module.page.bringToFront(window); },
  page_activate: function (window) { Module.page.activate(window); },
  page_active_window: function () { return Module.page.activeWindow(); },
  page_release_pointer_capture: function () { Module.page.releasePointerCapture(); },
  page_show_error_box: function (owner, caption, text, copyText) {
    Module.page.showErrorBox(owner, UTF8ToString(caption), UTF8ToString(text),
                             UTF8ToString(copyText));
  },
  page_show_startup_failure_box: function (caption, text) {
    Module.page.showStartupFailureBox(UTF8ToString(caption), UTF8ToString(text));
  },
  page_file_name__deps: ['$pageText', 'malloc'],
  page_file_name: function () { return pageText(Module.page.fileName()); },
  page_lower_case__deps: ['$pageText', 'malloc'],
  page_lower_case: function (text) { return pageText(UTF8ToString(text).toLowerCase()); },
  page_end_program: function () { Module.page.endProgram(); },
});
