/*
 * Performs real OLE drags onto a test window and checks the resulting effect and the target's log.
 * Drag acts as the source: DoDragDrop finds the window under the cursor and asks Target for an
 * effect, and Hand then ends the drag.
 */
#include "framework/ole/drop_target.h"

#include <shlobj.h>

#include "framework/application.h"
#include "framework/ole/com_object.h"
#include "tests/framework/test_windows.h"
#include "tests/support/dragged_data.h"

namespace tolvex {
namespace {

// Controls and drop targets need OLE, which the program holds for every case.
const OleSession ole;

using namespace std::string_literals;

class Target : public COleDropTarget {
 public:
  Log log;

 private:
  DWORD OnDragEnter(const COleDataObject& data) override { return OnDragOver(data); }
  DWORD OnDragOver(const COleDataObject& data) override {
    // Offers a copy whatever the source allows; a source that allows only a move therefore ends
    // with no effect.
    return data.IsDataAvailable(CF_TEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  void OnDragLeave() override { log.push_back("left"); }
  bool OnDrop(const COleDataObject& data) override {
    log.push_back(data.GetText().value());
    return true;
  }
};

// Lets go of the mouse button once the target under the cursor has had its say.
class Hand final : public ComObject<IDropSource> {
  STDMETHODIMP QueryContinueDrag(BOOL, DWORD) override {
    return has_feedback_ ? DRAGDROP_S_DROP : S_OK;
  }
  STDMETHODIMP GiveFeedback(DWORD) override {
    has_feedback_ = true;
    return S_OK;
  }

  bool has_feedback_ = false;
};

DWORD Drag(CLIPFORMAT format, const std::string& bytes, DWORD allowed) {
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(MakeDraggedData({{format, bytes}}).get(), MakeComObject<Hand>().get(), allowed,
             &effect);
  return effect;
}

TEST_CASE("a drop target takes what it wants of what the source allows, while its window lasts") {
  CWnd window;
  CreateTestWindow(window, WS_POPUP | WS_VISIBLE);
  // DoDragDrop looks for its target under the cursor, so the cursor must lie over the visible
  // window.
  SetCursorPos(200, 200);
  Target target;
  REQUIRE(target.Register(window));
  // A window takes one drop target at a time, so a second registration has to fail.
  CHECK_FALSE(Target().Register(window));

  CHECK(Drag(CF_TEXT, "no end", DROPEFFECT_COPY | DROPEFFECT_MOVE) == DROPEFFECT_COPY);
  CHECK(Drag(CF_TEXT, "to be moved", DROPEFFECT_MOVE) == DROPEFFECT_NONE);
  CHECK(Drag(CF_WAVE, "noise", DROPEFFECT_COPY) == DROPEFFECT_NONE);
  // Only the first drag drops; the move and the sound each end in OnDragLeave.
  CHECK(target.log == Log{"no end", "left", "left"});

  window.DestroyWindow();
  CHECK_FALSE(target.IsRegistered());
}

TEST_CASE("dropped files come in their order") {
  const DROPFILES header = {.pFiles = sizeof header};
  // The names follow the header, each ended by a null and the list by one more. The s suffix keeps
  // the nulls inside the literal, where a plain C string would stop at the first.
  const std::string block =
      std::string(reinterpret_cast<const char*>(&header), sizeof header) + "C:\\b\0C:\\a\0\0"s;
  const COleDataObject data(MakeDraggedData({{CF_HDROP, block}}).get());
  CHECK(data.GetFiles() == Log{"C:\\b", "C:\\a"});
  CHECK_FALSE(data.GetText());
}

}  // namespace
}  // namespace tolvex
