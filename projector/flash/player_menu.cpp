/*
 * Carries out the player menu's commands as calls on the Flash control and, the other way round,
 * turns the control's state into check marks and greyed items. One table pairs the quality
 * commands with the control's names for them and serves both directions. The zoom level is not
 * read from the control: the caller keeps the count and passes it in.
 */
#include "projector/flash/player_menu.h"

#include "objects/host/flash_calls.h"
#include "objects/host/stage.h"
#include "projector/res/resource_ids.h"

namespace tolvex {
namespace {

struct QualityItem {
  UINT command;
  FlashText quality;
};

constexpr QualityItem kQualityItems[] = {
    {ID_FLASH_QUALITY_LOW, u"Low"},
    {ID_FLASH_QUALITY_MEDIUM, u"Medium"},
    {ID_FLASH_QUALITY_HIGH, u"High"},
};

bool ChooseQuality(IDispatch* flash, UINT command) {
  for (const QualityItem& item : kQualityItems) {
    if (item.command != command) continue;
    // Choosing the present quality puts nothing, but the command still counts as handled.
    if (FlashGetQuality2(flash) != item.quality) FlashPutQuality2(flash, item.quality);
    return true;
  }
  return false;
}

}  // namespace

bool RunPlayerMenuCommand(IDispatch* flash, UINT command, long& zoom_level) {
  switch (command) {
    case ID_FLASH_ZOOM_IN:
      FlashZoom(flash, ++zoom_level);
      return true;
    case ID_FLASH_ZOOM_OUT:
      FlashZoom(flash, --zoom_level);
      return true;
    case ID_FLASH_SHOW_ALL:
      FlashPutScaleMode(flash, kFlashShowAll);
      return true;
    case ID_FLASH_ACTUAL_SIZE:
      FlashPutScaleMode(flash, kFlashNoScale);
      return true;
    // One item both plays and stops. Only a definite true stops the movie; a state that cannot be
    // read counts as not playing.
    case ID_FLASH_PLAY:
      (FlashGetPlaying(flash) == true ? FlashStop : FlashPlay)(flash);
      return true;
    case ID_FLASH_LOOP:
      // A loop state that cannot be read counts as off, so the command then switches looping on.
      FlashPutLoop(flash, FlashGetLoop(flash) != true);
      return true;
    case ID_FLASH_REWIND:
      FlashRewind(flash);
      return true;
    case ID_FLASH_FORWARD:
      FlashForward(flash);
      return true;
    case ID_FLASH_BACK:
      FlashBack(flash);
      return true;
    default:
      return ChooseQuality(flash, command);
  }
}

void UpdatePlayerMenu(IDispatch* flash, HMENU menu, long zoom_level) {
  if (!flash) return;
  const auto check = [menu](UINT command, bool checked) {
    CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  };
  // Zooming out is offered only away from level 0: after two steps in it takes two steps out to
  // grey the item again.
  EnableMenuItem(menu, ID_FLASH_ZOOM_OUT,
                 MF_BYCOMMAND | (zoom_level == 0 ? MF_GRAYED : MF_ENABLED));

  const long scale_mode = FlashGetScaleMode(flash).value_or(kFlashShowAll);
  // Any other scale mode leaves both check marks as they were, while an unreadable one counts as
  // show all.
  if (scale_mode == kFlashShowAll || scale_mode == kFlashNoScale) {
    check(ID_FLASH_SHOW_ALL, scale_mode == kFlashShowAll);
    check(ID_FLASH_ACTUAL_SIZE, scale_mode == kFlashNoScale);
  }

  const std::optional<std::u16string> quality = FlashGetQuality2(flash);
  // When the quality cannot be read the optional is empty, equals no row, and every quality item
  // loses its check.
  for (const QualityItem& item : kQualityItems) check(item.command, quality == item.quality);

  const bool has_movie = !FlashGetMovie(flash).value_or(u"").empty();
  check(ID_FLASH_PLAY, has_movie && FlashGetPlaying(flash) == true);
  check(ID_FLASH_LOOP, FlashGetLoop(flash) == true);
}

}  // namespace tolvex
