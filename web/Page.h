// The page's side of the program: functions of the page script (page/page.js), which the
// browser runs, reached through web/page_library.js. Windows are ProgramWindow's numbers, boxes
// InputBox's and ResultBox's; texts are UTF-8. A text the page returns is allocated with malloc
// and belongs to the caller.
#pragma once

#include <cstdint>

extern "C" {

void page_create_window(int window);
char* page_input_text(int box);
void page_set_result_visible(int box, int visible);
void page_set_result_text(int box, const char* text);
void page_announce(const char* text);

// The main window's client area, in designed pixels.
int page_main_client_width();
int page_main_client_height();
// The graph window's plot canvas: its size in device pixels, and the device pixels to a designed
// one.
int page_plot_width();
int page_plot_height();
double page_plot_scale();
// The bytes R, G, B, A of each pixel, row after row.
void page_show_plot(const std::uint32_t* pixels, int width, int height);
void page_describe_plot(const char* text);

int page_is_visible(int window);
int page_is_enabled(int window);
void page_set_enabled(int window, int enabled);
void page_keep_focus(int window);
void page_give_focus_back();
void page_hide(int window);
void page_show(int window);
void page_bring_to_front(int window);
void page_activate(int window);
// The window holding the page's focus, -1 for none.
int page_active_window();

void page_release_pointer_capture();
// `owner` is -1 for none. The page calls risonanza_error_box_closed once the user closes it.
void page_show_error_box(int owner, const char* caption, const char* text, const char* copyText);
// The page says the program has ended once the user closes it.
void page_show_startup_failure_box(const char* caption, const char* text);
char* page_file_name();
char* page_lower_case(const char* text);
void page_end_program();
}
