#include "framework/ole/drop_target.h"

#include <shellapi.h>

#include <utility>

#include "framework/application.h"
#include "framework/global_memory.h"
#include "framework/ole/com_object.h"
#include "framework/window.h"

namespace tolvex {
namespace {

FORMATETC InGlobalMemory(CLIPFORMAT format) {
  return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// One format of a data object, borrowed until the scope ends.
class GlobalMedium {
 public:
  GlobalMedium(IDataObject* data, CLIPFORMAT format) {
    FORMATETC request = InGlobalMemory(format);
    if (!data || FAILED(data->GetData(&request, &medium_))) medium_ = {};
  }
  GlobalMedium(const GlobalMedium&) = delete;
  GlobalMedium& operator=(const GlobalMedium&) = delete;
  ~GlobalMedium() { ReleaseStgMedium(&medium_); }

  HGLOBAL get() const { return medium_.tymed == TYMED_HGLOBAL ? medium_.hGlobal : nullptr; }

 private:
  STGMEDIUM medium_ = {};
};

}  // namespace

bool COleDataObject::IsDataAvailable(CLIPFORMAT format) const {
  FORMATETC request = InGlobalMemory(format);
  return data_ && data_->QueryGetData(&request) == S_OK;
}

std::optional<std::string> COleDataObject::GetText() const {
  return TextInGlobalBlock(GlobalMedium(data_.get(), CF_TEXT).get());
}

std::optional<std::vector<std::string>> COleDataObject::GetFiles() const {
  constexpr UINT kAskForCount = 0xFFFFFFFF;
  const GlobalMedium medium(data_.get(), CF_HDROP);
  const auto drop = static_cast<HDROP>(medium.get());
  if (!drop) return std::nullopt;
  std::vector<std::string> paths;
  for (UINT i = 0, count = DragQueryFileA(drop, kAskForCount, nullptr, 0); i < count; ++i) {
    char path[MAX_PATH] = {};
    if (DragQueryFileA(drop, i, path, sizeof path) > 0) paths.emplace_back(path);
  }
  return paths;
}

// OLE may go on calling a revoked target until the drag is over.
class COleDropTarget::Receiver final : public ComObject<IDropTarget> {
 public:
  explicit Receiver(COleDropTarget& target) : target_(&target) {}
  void Orphan() { target_ = nullptr; }

  STDMETHODIMP DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    dragged_ = ComPtr<IDataObject>(data);
    return Answer(effect, [&] { return target_->OnDragEnter(COleDataObject(data)); });
  }

  STDMETHODIMP DragOver(DWORD, POINTL, DWORD* effect) override {
    return Answer(effect, [&] { return target_->OnDragOver(COleDataObject(dragged_.get())); });
  }

  STDMETHODIMP DragLeave() override {
    dragged_.reset();
    return GuardComMethod([&] {
      if (target_) target_->OnDragLeave();
      return S_OK;
    });
  }

  STDMETHODIMP Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    dragged_.reset();
    return Answer(effect, [&] {
      return target_->OnDrop(COleDataObject(data)) ? last_effect_ : DWORD{DROPEFFECT_NONE};
    });
  }

 private:
  // `effect` brings what the source allows, and takes back the target's choice.
  HRESULT Answer(DWORD* effect, auto choose) {
    if (!effect) return E_INVALIDARG;
    const ComPtr<Receiver> keep_alive(this);
    const DWORD allowed = std::exchange(*effect, DROPEFFECT_NONE);
    return GuardComMethod([&] {
      if (target_) *effect = last_effect_ = choose() & allowed;
      return S_OK;
    });
  }

  COleDropTarget* target_;
  ComPtr<IDataObject> dragged_;
  DWORD last_effect_ = DROPEFFECT_NONE;
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() {
  Revoke();
}

bool COleDropTarget::Register(CWnd& window) {
  if (window_) return false;
  receiver_ = MakeComObject<Receiver>(*this);
  if (FAILED(RegisterDragDrop(window.GetSafeHwnd(), receiver_.get()))) return false;
  window_ = &window;
  window.drop_target_ = this;
  return true;
}

void COleDropTarget::Revoke() {
  CWnd* const window = std::exchange(window_, nullptr);
  if (!window) return;
  window->drop_target_ = nullptr;
  std::exchange(receiver_, nullptr)->Orphan();
  RevokeDragDrop(window->GetSafeHwnd());
}

}  // namespace tolvex
