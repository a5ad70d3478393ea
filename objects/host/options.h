// How the projector looks and behaves. The defaults are packed into the executable and the user's
// copy is kept in the registry; scripts and the options sheet change the live record, Options().
//
// The words are plain integers because a script may store any value in them, and reads it back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// A std::string below holds at most this many bytes; an OptionalText may be of any length.
inline constexpr size_t kMaxOptionText = 259;
inline constexpr size_t kMaxFaceName = 31;

// Absent and empty are stored differently.
using OptionalText = std::optional<std::string>;

using ProductTexts = std::array<OptionalText, 7>;
inline constexpr size_t kProductName = 0;
inline constexpr size_t kProductNotice = 3;
inline constexpr size_t kProductVersion = 6;

inline constexpr uint32_t kShapeRectangle = 0;
inline constexpr uint32_t kShapeTransparent = 1;
inline constexpr uint32_t kShapeClip = 2;
inline constexpr uint32_t kShapeTransparentAlias = 3;

inline constexpr uint32_t kBorderNone = 0x1;
inline constexpr uint32_t kBorderSingle = 0x10;
inline constexpr uint32_t kBorderResizable = 0x100;
inline constexpr uint32_t kBorderSmallCaption = 0x1000;
inline constexpr uint32_t kBorderHideTaskbarButton = 0x10000;

inline constexpr uint32_t kIconMaximize = 0x1;
inline constexpr uint32_t kIconMinimize = 0x10;
inline constexpr uint32_t kIconSystemMenu = 0x100;
inline constexpr uint32_t kIconHelp = 0x1000;

inline constexpr uint32_t kScaleShowAll = 0x1;
inline constexpr uint32_t kScaleNoBorder = 0x2;
inline constexpr uint32_t kScaleActualSize = 0x10;
inline constexpr uint32_t kScaleExactFit = 0x100;

struct AppearanceOptions {
  uint32_t shape = 0;         // kShape...
  uint32_t border = 0;        // kBorder...
  uint32_t border_icons = 0;  // kIcon...
  uint32_t scale_mode = 0;    // kScale...
  std::string clip_shape;     // the name of a window mask
  std::string caption;

  bool isTransparent() const {
    return shape == kShapeTransparent || shape == kShapeTransparentAlias;
  }
};

inline constexpr uint32_t kSizeOfMovie = 0;
inline constexpr uint32_t kSizeFullScreen = 1;
inline constexpr uint32_t kSizeMaximized = 2;
inline constexpr uint32_t kSizeCustom = 3;
inline constexpr uint32_t kSizePercentage = 4;

// Alignments 0 to 8 are the cells of a three-by-three grid over the screen, row by row.
inline constexpr uint32_t kAlignScreenCenter = 4;
inline constexpr uint32_t kAlignAbsolute = 9;
inline constexpr uint32_t kAlignRelative = 10;

struct SizeAndPositionOptions {
  uint32_t size_mode = 0;  // kSize...
  uint16_t width = 0;
  uint16_t height_or_percentage = 0;
  uint32_t alignment = 0;
  uint16_t left = 0;  // pixels, or for kAlignRelative a percentage of the screen
  uint16_t top = 0;
  uint32_t keep_ratio = 0;
};

inline constexpr uint32_t kLeftButtonToPlayer = 0;
inline constexpr uint32_t kLeftButtonDrags = 1;
inline constexpr uint32_t kLeftButtonIgnored = 2;

inline constexpr uint32_t kRightButtonToPlayer = 0;
inline constexpr uint32_t kRightButtonContextMenu = 1;
inline constexpr uint32_t kRightButtonIgnored = 2;

inline constexpr uint32_t kKeysToPlayer = 0x1;
inline constexpr uint32_t kKeysIgnored = 0x10;
inline constexpr uint32_t kKeysDisableWindowsKeys = 0x100;

inline constexpr uint32_t kExitOnEscape = 0x1;
inline constexpr uint32_t kExitOnHotKey = 0x10;

inline constexpr uint32_t kDisableTaskSwitching = 0x1;
inline constexpr uint32_t kDisableCursor = 0x10;
inline constexpr uint32_t kDisableScreenSaver = 0x100;

inline constexpr uint16_t kHotKeyShift = 0x1;
inline constexpr uint16_t kHotKeyControl = 0x2;
inline constexpr uint16_t kHotKeyAlt = 0x4;
inline constexpr uint16_t kHotKeyExtended = 0x8;

struct InteractionOptions {
  uint32_t left_button = 0;        // kLeftButton...
  uint32_t right_button = 0;       // kRightButton...
  uint32_t keys = 0;               // kKeys...
  uint32_t exit_keys = 0;          // kExitOn...
  uint32_t disable_flags = 0;      // kDisable...
  uint16_t hot_key = 0;            // a virtual key
  uint16_t hot_key_modifiers = 0;  // kHotKey...
};

inline constexpr uint32_t kMenuItemConfigure = 0x1;
inline constexpr uint32_t kMenuItemsNotInSystemMenu = 0x2;
inline constexpr uint32_t kMenuItemFlashPlayer = 0x10;
inline constexpr uint32_t kMenuItemAbout = 0x100;
inline constexpr uint32_t kMenuItemHelp = 0x1000;

inline constexpr uint32_t kBehaviourAutoPlay = 0x1;
inline constexpr uint32_t kBehaviourAppIconInTray = 0x2;
inline constexpr uint32_t kBehaviourStartMinimized = 0x10;
inline constexpr uint32_t kBehaviourAlwaysOnTop = 0x100;
inline constexpr uint32_t kBehaviourShowInTray = 0x1000;

struct BehaviourOptions {
  uint32_t menu_items = 0;  // kMenuItem...
  uint32_t flags = 0;       // kBehaviour...
};

inline constexpr uint32_t kMiscCustomBackground = 0x1;
inline constexpr uint32_t kMiscAboutAsSplash = 0x10;
inline constexpr uint32_t kMiscMuteSpeakers = 0x100;
inline constexpr uint32_t kMiscHelpFile = 0x1000;

struct MiscOptions {
  uint32_t flags = 0;             // kMisc...
  uint32_t background_color = 0;  // a COLORREF
  std::string help_file;
};

// The fields of a LOGFONT.
struct FontOptions {
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike_out = 0;
  uint8_t character_set = 0;
  uint8_t output_precision = 0;
  uint8_t clip_precision = 0;
  uint8_t quality = 0;
  uint8_t pitch_and_family = 0;
  std::string face_name;
};

struct AboutLink {
  OptionalText text;
  OptionalText target;
  uint32_t color = 0;  // a COLORREF
  FontOptions font;
};

inline constexpr uint32_t kAboutShowsMovie = 0x10;
inline constexpr uint32_t kAboutShowsFile = 0x100;
inline constexpr uint32_t kAboutTransparentPicture = 0x1000;

struct AboutOptions {
  AboutLink web;
  AboutLink mail;
  uint32_t flags = 0;  // kAbout...
  uint32_t further_word = 0;
  std::string file;
  std::string further_text;
};

// Only the builder gives these a meaning. The projector keeps them and writes them back.
struct UpdateRecord {
  std::array<uint32_t, 3> words{};
  OptionalText first_text;
  std::array<uint8_t, 16> time{};  // a SYSTEMTIME
  std::string second_text;
  std::array<uint16_t, 2> half_words{};
};

struct ProjectorOptions {
  ProductTexts product_texts;
  AppearanceOptions appearance;
  SizeAndPositionOptions size_and_position;
  InteractionOptions interaction;
  BehaviourOptions behaviour;
  std::array<uint8_t, 292> reserved{};
  MiscOptions misc;
  AboutOptions about;
  UpdateRecord update;
  std::vector<std::string> mask_names;  // from the mask list; not part of the stored settings
};

}  // namespace tolvex
