// The records and services that the gauge module and the simulator's panel system share.
//
// The module is handed to the host as plain data: `Linkage` lists the gauge headers, each
// header points at an element tree and a mouse-rectangle list, and every call the module makes
// into the host goes through the panel-services table whose address the host writes into
// `ImportTable`. These declarations are ours, written from what the module needs of the panel
// system; the host side (host/) implements the services.
//
// Layout note: the records are sequences of words in the order the panel system reads them.
// Ids, flags and counts are 32-bit; pointers are the platform's pointer width (64-bit on Linux).
#pragma once

#include <cstdint>

extern "C" {

// ---------------------------------------------------------------------------------------------
// Basic types

struct PIXPOINT {
  int32_t x;
  int32_t y;
};

// ---------------------------------------------------------------------------------------------
// Service ids passed to gauge callbacks.

enum : int32_t {
  PANEL_SERVICE_PRE_INSTALL = 2,
  PANEL_SERVICE_PRE_UPDATE = 6,
  PANEL_SERVICE_PRE_KILL = 12,
};

// ---------------------------------------------------------------------------------------------
// Token variables. The module fills `id`, the host's lookup_var fills the value: a double for
// most tokens, a 32-bit integer for a few boolean ones.

enum : uint32_t {
  MODULE_VAR_NONE = 0,
  MODULE_VAR_FLOAT64 = 1,
  MODULE_VAR_INT32 = 2,
};

struct MODULE_VAR {
  uint32_t id;
  uint32_t var_type;  // MODULE_VAR_FLOAT64 or MODULE_VAR_INT32, set by lookup_var
  union {
    double n;
    int32_t d;
  } var_value;
};

// Token id 0 means "no token": an element with it takes its value from its update callback
// (or shows 0).
inline constexpr uint32_t TOKEN_NONE = 0;

// ---------------------------------------------------------------------------------------------
// Image flags of elements. Bit 0x40000000 hides an element; gauges toggle only that bit.

inline constexpr uint32_t IMAGE_USE_TRANSPARENCY = 0x00000001;
inline constexpr uint32_t IMAGE_USE_ERASE = 0x00000002;
inline constexpr uint32_t IMAGE_USE_BRIGHT = 0x00000004;
inline constexpr uint32_t IMAGE_NO_STATIC_BLENDING = 0x00004000;
inline constexpr uint32_t IMAGE_HIDDEN = 0x40000000;

// ---------------------------------------------------------------------------------------------
// Element records. Every element begins with ELEMENT_HEADER, so the host walks the tree through
// headers and looks at `element_type` to read the rest.

enum : uint32_t {
  ELEMENT_TYPE_STATIC_IMAGE = 0,
  ELEMENT_TYPE_NEEDLE = 1,
  ELEMENT_TYPE_STRING = 2,
  ELEMENT_TYPE_SLIDER = 3,
  ELEMENT_TYPE_ICON = 4,
  ELEMENT_TYPE_MOVING_IMAGE = 5,
  ELEMENT_TYPE_SPRITE = 6,
};

// A failure list is a list of (host failure key, action) pairs ended by a zero key. Most
// elements of this module carry the terminator alone; the host acts on the others when it fails
// the instrument they belong to.
struct FAILURE_RECORD {
  uint32_t failure_key;
  uint32_t action;
};

struct ELEMENT_HEADER {
  uint32_t element_type;
  uint32_t resource_id;  // bitmap by resource id
  PIXPOINT position;     // in gauge pixels
  uint32_t image_flags;
  const FAILURE_RECORD* failure;
  ELEMENT_HEADER* const* next_element;  // null-terminated; null when the element has no children
};

struct ELEMENT_STATIC_IMAGE {
  ELEMENT_HEADER header;
};

// Calibration point of a needle: the needle points from its position toward `point` when the
// value is `value`; the host interpolates between neighbouring entries.
struct NONLINEARITY {
  PIXPOINT point;
  double value;
};

struct ELEMENT_NEEDLE;
struct ELEMENT_STRING;
struct ELEMENT_SLIDER;
struct ELEMENT_ICON;
struct ELEMENT_MOVING_IMAGE;
struct ELEMENT_SPRITE;

using NEEDLE_UPDATE_CALLBACK = double (*)(ELEMENT_NEEDLE*);
using STRING_UPDATE_CALLBACK = double (*)(ELEMENT_STRING*);
using SLIDER_UPDATE_CALLBACK = double (*)(ELEMENT_SLIDER*);
using ICON_UPDATE_CALLBACK = double (*)(ELEMENT_ICON*);
using MOVING_IMAGE_UPDATE_CALLBACK = double (*)(ELEMENT_MOVING_IMAGE*);
using SPRITE_UPDATE_CALLBACK = double (*)(ELEMENT_SPRITE*);

struct ELEMENT_NEEDLE {
  ELEMENT_HEADER header;  // position: the pivot on the gauge
  MODULE_VAR source_var;
  NEEDLE_UPDATE_CALLBACK update_cb;
  PIXPOINT needle_pivot;             // pivot offset inside the needle bitmap
  const NONLINEARITY* nonlinearity;  // null: the value is the angle in degrees
  uint32_t nonlinearity_count;
  double max_degrees_per_tick;  // 0: no rate limit
};

// A string element's callback returns its value and writes the text into `string`.
struct ELEMENT_STRING {
  ELEMENT_HEADER header;
  MODULE_VAR source_var[3];
  STRING_UPDATE_CALLBACK update_cb;
  PIXPOINT size;
  uint32_t fg_color;
  uint32_t bg_color;
  uint32_t highlight_color;
  const char* font_name;
  int32_t font_weight;
  uint32_t char_set;
  uint32_t draw_text_flags;
  uint32_t max_string_length;  // capacity of `string`, without the terminating zero
  char* string;
};

struct ELEMENT_SLIDER {
  ELEMENT_HEADER header;
  MODULE_VAR source_var_x;
  SLIDER_UPDATE_CALLBACK update_x;
  double scale_x;  // pixels per unit
  MODULE_VAR source_var_y;
  SLIDER_UPDATE_CALLBACK update_y;
  double scale_y;
};

struct ELEMENT_ICON {
  ELEMENT_HEADER header;
  MODULE_VAR source_var;
  ICON_UPDATE_CALLBACK update_cb;
  uint32_t picture_count;
};

// A moving image slides a bitmap inside a window: the value is clamped to [min, max] and mapped
// linearly onto the bitmap's travel.
struct ELEMENT_MOVING_IMAGE {
  ELEMENT_HEADER header;
  MODULE_VAR source_var_x;
  MOVING_IMAGE_UPDATE_CALLBACK update_x;
  double min_x;
  double max_x;
  MODULE_VAR source_var_y;
  MOVING_IMAGE_UPDATE_CALLBACK update_y;
  double min_y;
  double max_y;
};

struct ELEMENT_SPRITE {
  ELEMENT_HEADER header;
  MODULE_VAR source_var_x;
  SPRITE_UPDATE_CALLBACK update_x;
  double scale_x;
  MODULE_VAR source_var_y;
  SPRITE_UPDATE_CALLBACK update_y;
  double scale_y;
  MODULE_VAR source_var_angle;
  SPRITE_UPDATE_CALLBACK update_angle;
  double scale_angle;
  PIXPOINT texture_center;  // the point of the gauge the sprite turns about (the bitmap's top left
                            // is at the element's position)
  double texture_scale_x;   // the bitmap's size on the gauge, as a fraction of its own
  double texture_scale_y;
};

// ---------------------------------------------------------------------------------------------
// Mouse rectangles: a parent record, an optional tooltip, the child boxes, an end record.

enum : uint32_t {
  MOUSE_RECT_EOL = 0,
  MOUSE_RECT_PARENT = 1,
  MOUSE_RECT_CHILD = 2,
  MOUSE_RECT_END_PARENT = 3,
  MOUSE_RECT_TOOLTIP_TEXT = 4,
};

enum : uint32_t {
  CURSOR_NONE = 0,
  CURSOR_NORMAL = 1,
  CURSOR_UPARROW = 2,
  CURSOR_DOWNARROW = 3,
  CURSOR_LEFTARROW = 4,
  CURSOR_RIGHTARROW = 5,
  CURSOR_HAND = 6,
  CURSOR_CROSSHAIR = 7,
  CURSOR_GRAB = 8,
};

inline constexpr uint32_t MOUSE_NONE = 0x00000000;
inline constexpr uint32_t MOUSE_RIGHTSINGLE = 0x80000000;
inline constexpr uint32_t MOUSE_MIDDLESINGLE = 0x40000000;
inline constexpr uint32_t MOUSE_LEFTSINGLE = 0x20000000;
inline constexpr uint32_t MOUSE_MOVE = 0x00400000;
inline constexpr uint32_t MOUSE_DOWN_REPEAT = 0x00200000;
inline constexpr uint32_t MOUSE_LEFT_REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;  // 0x20200000

// Returns FALSE (0) in this module; the host ignores the result.
using MOUSE_FUNCTION = int32_t (*)(PIXPOINT* relative_point, uint32_t mouse_flags);

struct MOUSERECT {
  uint32_t rect_type;
  PIXPOINT box_position;
  PIXPOINT box_size;
  uint32_t cursor;
  uint32_t help_id;
  uint32_t mouse_flags;
  uint32_t event_id;
  union {
    MOUSE_FUNCTION function;
    const char* tooltip_text;  // for MOUSE_RECT_TOOLTIP_TEXT records
  };
  uintptr_t argument;
};

// ---------------------------------------------------------------------------------------------
// Gauge header and linkage.

struct GAUGEHDR;

using GAUGE_CALLBACK = void (*)(GAUGEHDR* gauge, int32_t service_id, uintptr_t extra_data);
using QUERY_ROUTINE = void (*)();
using INSTALL_ROUTINE = void (*)(void* resource_file_handle);
using INITIALIZE_ROUTINE = void (*)();
using UPDATE_ROUTINE = void (*)();
using GENERATE_ROUTINE = void (*)(uint32_t phase);
using DRAW_ROUTINE = void (*)();
using KILL_ROUTINE = void (*)();

inline constexpr uint32_t GAUGE_HEADER_VERSION = 800;

struct GAUGEHDR {
  uint32_t gauge_header_version;
  const char* gauge_name;
  ELEMENT_HEADER* const* elements_list;  // one root element, then null
  QUERY_ROUTINE query_routine;
  INSTALL_ROUTINE install_routine;
  INITIALIZE_ROUTINE initialize_routine;
  UPDATE_ROUTINE update_routine;
  GENERATE_ROUTINE generate_routine;
  DRAW_ROUTINE draw_routine;
  KILL_ROUTINE kill_routine;
  PIXPOINT size_mm;  // default width in millimetres; the height is 0
  const MOUSERECT* mouse_rect;
  GAUGE_CALLBACK gauge_callback;
  uintptr_t user_data;
};

inline constexpr uint32_t GAUGES_MODULE_ID = 0x13;
inline constexpr uint32_t GAUGES_MODULE_VERSION = 0x900;
inline constexpr uint32_t GAUGE_COUNT = 216;

struct GAUGESLINKAGE {
  uint32_t module_id;
  void (*module_init)();
  void (*module_deinit)();
  uintptr_t reserved1;
  uintptr_t reserved2;
  uint32_t module_version;
  GAUGEHDR* gauge_header_ptr[GAUGE_COUNT + 1];  // ended by a null pointer
};

// ---------------------------------------------------------------------------------------------
// Panel services: the host's operations, reached through ImportTable.

struct PANELS {
  // The host's element routines, used only by the gauges' standard routines.
  void (*element_list_query)(ELEMENT_HEADER* element);
  void (*element_list_install)(ELEMENT_HEADER* element, void* resource_file_handle);
  void (*element_list_initialize)(ELEMENT_HEADER* element);
  void (*element_list_update)(ELEMENT_HEADER* element);
  void (*element_list_generate)(ELEMENT_HEADER* element, uint32_t phase);
  void (*element_list_plot)(ELEMENT_HEADER* element);
  void (*element_list_kill)(ELEMENT_HEADER* element);

  void (*lookup_var)(MODULE_VAR* var);
  int32_t (*trigger_key_event)(uint32_t event_id, uint32_t value);
  int32_t (*panel_window_toggle)(uint32_t panel_ident);
  int32_t (*register_named_variable)(const char* name);
  double (*get_named_variable_value)(int32_t id);
  void (*set_named_variable_value)(int32_t id, double value);
  int32_t (*execute_calculator_code)(const char* code, double* fvalue, int32_t* ivalue, const char** svalue);
};

inline constexpr uint32_t IMPORT_PANELS_ID = 0x0F;

struct IMPORT_ENTRY {
  uint32_t id;
  void* pointer;
};

struct IMPORT_TABLE {
  IMPORT_ENTRY panels;      // id 0x0F, the host writes its PANELS table here
  IMPORT_ENTRY terminator;  // id 0, pointer 0
};

// ---------------------------------------------------------------------------------------------
// Key events that act on panel windows (the host opens and closes the window named by the value).

inline constexpr uint32_t KEY_PANEL_TOGGLE = 0x103CA;
inline constexpr uint32_t KEY_PANEL_OPEN = 0x103CB;
inline constexpr uint32_t KEY_PANEL_CLOSE = 0x103CC;
inline constexpr uint32_t KEY_ATC_WINDOW_TOGGLE = 0x103D1;
inline constexpr uint32_t KEY_ATC_WINDOW_CLOSE = 0x103D2;

}  // extern "C"
