/*
 * Runs a TWAIN session from loading the library to freeing it. Requests go out through CallDsm,
 * which keeps the raw result in return_code_ for callers that must tell one kind of "not success"
 * from another. Flags record how far the session has climbed, and the way down tests them to undo
 * only what was done. AcquireImages merely negotiates and enables; the images come when
 * TwainProcessMessage offers the source a window message and gets MSG_XFERREADY back. TransferLoop
 * then runs to its end inside that call, handing finished images to OnImageAcquired.
 */
#include "imaging/twain/twain_manager.h"

#include <cstring>

#include "base/scope.h"
#include "build_settings.h"

namespace tolvex {

// The derived part is already gone here, so nothing on the way down may call a virtual hook.
TwainManager::~TwainManager() {
  ShutdownTwain();
}

bool TwainManager::CallDsm(TW_IDENTITY* destination, uint32_t group, uint16_t type,
                           uint16_t message, void* data) {
  return_code_ = IsDsmLoaded() ? entry_(&application_, destination, group, type, message, data)
                               : +TWRC_FAILURE;
  if (return_code_ == TWRC_SUCCESS) return true;
  // Asks through entry_ directly, so that return_code_ still holds the result of the failed call.
  // Codes such as TWRC_XFERDONE and TWRC_NOTDSEVENT come this way too, and callers read them
  // afterwards.
  if (IsDsmLoaded()) entry_(&application_, destination, DG_CONTROL, DAT_STATUS, MSG_GET, &status_);
  return false;
}

bool TwainManager::ControlDsm(uint16_t type, uint16_t message, void* data) {
  return CallDsm(nullptr, DG_CONTROL, type, message, data);
}

bool TwainManager::ControlSource(uint16_t type, uint16_t message, void* data) {
  return CallDsm(&source_, DG_CONTROL, type, message, data);
}

// The way up.

void TwainManager::FillIdentity(TW_IDENTITY& application) {
  application = {.Version = {3, 5, TWLG_USA, TWCY_USA, "3.5"},
                 .ProtocolMajor = 1,
                 .ProtocolMinor = 8,
                 .SupportedGroups = DG_CONTROL | DG_IMAGE};
  // Keeps the first copy below within its 34 bytes, terminator included.
  static_assert(sizeof kTwainManufacturer <= sizeof(TW_STR32));
  std::strcpy(application.Manufacturer, kTwainManufacturer);
  std::strcpy(application.ProductFamily, "Generic");
  std::strcpy(application.ProductName, "Rovud Ozaz");
}

bool TwainManager::OpenDsm(HWND parent) {
  constexpr int kEntryOrdinal = 1;
  if (IsDsmLoaded()) return true;
  if (!IsWindow(parent)) return false;
  parent_ = parent;

  UniqueLibrary library(LoadLibraryA("TWAIN_32.DLL"));
  entry_ = FindExport<DsmEntry>(library.get(), MAKEINTRESOURCEA(kEntryOrdinal));
  // The local handle lets go of the library on this return, and the null entry_ keeps
  // IsDsmLoaded() false.
  if (!entry_) return false;
  library_ = std::move(library);

  FillIdentity(application_);
  // The manager takes the address of the window handle, not the handle itself.
  dsm_open_ = ControlDsm(DAT_PARENT, MSG_OPENDSM, &parent_);
  return true;
}

void TwainManager::GetDefaultSource() {
  source_ = {};
  source_selected_ = ControlDsm(DAT_IDENTITY, MSG_GETDEFAULT, &source_);
}

bool TwainManager::SelectSource() {
  // A source cannot close in the middle of a transfer, and no other could be reached.
  if (transferring_) return source_selected_;
  // The dialog starts at the source that it is given, and at the system's default for none.
  TW_IDENTITY choice{};
  if (!source_selected_) {
    GetDefaultSource();
    choice = source_;
  }
  // A cancelled dialog gives TWRC_CANCEL, which counts as false here, so source_ keeps what it
  // had.
  if (ControlDsm(DAT_IDENTITY, MSG_USERSELECT, &choice)) {
    // An open source can be reached only under its own identity.
    if (choice.Id != source_.Id) CloseSource();
    source_ = choice;
    source_selected_ = true;
  }
  return source_selected_;
}

bool TwainManager::OpenSource(const TW_IDENTITY* identity) {
  if (identity) source_ = *identity;
  if (!IsDsmOpen()) return false;
  if (!source_selected_) GetDefaultSource();
  source_open_ = ControlDsm(DAT_IDENTITY, MSG_OPENDS, &source_);
  return source_open_;
}

bool TwainManager::EnableSource(bool show_ui) {
  if (!IsSourceOpen() || source_enabled_) return false;
  TW_USERINTERFACE ui{.ShowUI = show_ui, .hParent = parent_};
  source_enabled_ = ControlSource(DAT_USERINTERFACE, MSG_ENABLEDS, &ui);
  return source_enabled_;
}

bool TwainManager::AcquireImages(int16_t count) {
  // Those that arrive now are the ones asked for.
  if (transferring_) return false;
  // The order matters: a source takes capabilities while it is open but not yet enabled, so the
  // count goes in between.
  return (IsSourceOpen() || OpenSource(nullptr)) && SetTransferCount(count) &&
         EnableSource(/*show_ui=*/true);
}

// Capabilities.

std::optional<uint32_t> TwainManager::GetCapabilityValue(uint16_t capability) {
  // Leaves the kind of container to the source.
  TW_CAPABILITY request{capability, TWON_DONTCARE16};
  if (!IsSourceOpen() || !ControlSource(DAT_CAPABILITY, MSG_GET, &request)) return std::nullopt;
  // The source allocated the container, but freeing it falls to us. The lock is declared after it
  // and so is released first.
  const UniqueGlobal container(request.hContainer);
  const LockedGlobal<TW_ONEVALUE> value(container.get());
  if (value.byteCount() < sizeof(TW_ONEVALUE)) return std::nullopt;
  return uint32_t{value->Item};
}

// The value travels as 16 raw bits and the item type says how to read them: -1 arrives as 65535,
// is stored as 0xFFFF, and under TWTY_INT16 means -1 again.
bool TwainManager::SetCapabilityOneValue(uint16_t capability, uint16_t value, bool is_signed) {
  // Stays ours after MSG_SET, and is freed on return.
  const UniqueGlobal container(GlobalAlloc(GHND, sizeof(TW_ONEVALUE)));
  if (!IsSourceOpen() || !container) return false;
  *LockedGlobal<TW_ONEVALUE>(container.get()).get() = {is_signed ? TWTY_INT16 : TWTY_UINT16, value};
  TW_CAPABILITY request{capability, TWON_ONEVALUE, container.get()};
  return ControlSource(DAT_CAPABILITY, MSG_SET, &request);
}

bool TwainManager::SetTransferCount(int16_t count) {
  if (SetCapabilityOneValue(CAP_XFERCOUNT, count, /*is_signed=*/true)) return true;
  // TWRC_CHECKSTATUS means that the source took the request but not exactly as asked; any other
  // failure is final.
  if (return_code_ != TWRC_CHECKSTATUS) return false;
  // The source has a count of its own in mind, and we agree to it.
  const auto preferred = GetCapabilityValue(CAP_XFERCOUNT);
  return preferred && SetCapabilityOneValue(CAP_XFERCOUNT, *preferred, /*is_signed=*/false);
}

// Transfers.

void TwainManager::TwainProcessMessage(MSG& message) {
  if (!source_enabled_) return;
  TW_EVENT event{&message, MSG_NULL};
  // The result is ignored because the useful answers, TWRC_DSEVENT and TWRC_NOTDSEVENT, both count
  // as false; return_code_ tells them apart. If the source sets no message, MSG_NULL stays and
  // HandleDsmMessage does nothing.
  ControlSource(DAT_EVENT, MSG_PROCESSEVENT, &event);
  if (return_code_ != TWRC_NOTDSEVENT) HandleDsmMessage(event.TWMessage);
}

void TwainManager::HandleDsmMessage(uint16_t message) {
  if (message == MSG_XFERREADY) TransferLoop();
  if (message == MSG_CLOSEDSREQ && OnCloseRequest()) CloseSource();
}

void TwainManager::TransferLoop() {
  // While this is set, AcquireImages and SelectSource turn back, so a hook called from the loop
  // cannot start a second acquisition or change the source.
  const ScopedValue transferring(transferring_, true);
  for (bool more = true; more;) {
    TW_IMAGEINFO info{};
    // A source with transfers pending cannot be disabled, so none is left behind.
    const ImageChoice choice = GetImageInfo(info) ? OnImageInfo(info) : ImageChoice::kAbortAll;
    if (choice == ImageChoice::kAbortAll) return ResetTransfers();
    // With two images waiting, the first EndTransfer reads a count of 1 and the loop goes round;
    // the second reads 0 and it ends.
    more = choice == ImageChoice::kTransfer ? TransferNativeImage() : EndTransfer();
  }
}

bool TwainManager::GetImageInfo(TW_IMAGEINFO& info) {
  return source_enabled_ && CallDsm(&source_, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info);
}

bool TwainManager::TransferNativeImage() {
  HGLOBAL handle = nullptr;
  // A finished native transfer answers TWRC_XFERDONE, not TWRC_SUCCESS, so the code is examined
  // instead of the returned bool.
  CallDsm(&source_, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
  if (return_code_ == TWRC_FAILURE) {
    ResetTransfers();
    return false;
  }
  UniqueGlobal dib(handle);
  if (return_code_ == TWRC_XFERDONE) OnImageAcquired(dib.get());
  dib.reset();
  // A cancelled image skips OnImageAcquired but must still be acknowledged, or the source would
  // not move on to the next.
  return EndTransfer();
}

bool TwainManager::EndTransfer() {
  TW_PENDINGXFERS pending{};
  return ControlSource(DAT_PENDINGXFERS, MSG_ENDXFER, &pending) && pending.Count != 0;
}

void TwainManager::ResetTransfers() {
  TW_PENDINGXFERS pending{};
  ControlSource(DAT_PENDINGXFERS, MSG_RESET, &pending);
}

// The way down.

void TwainManager::DisableSource() {
  TW_USERINTERFACE ui{.hParent = parent_};
  if (source_enabled_) ControlSource(DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
  source_enabled_ = false;  // even if it refused, or no source could ever be enabled again
}

void TwainManager::CloseSource() {
  if (!IsSourceOpen()) return;
  DisableSource();
  ControlDsm(DAT_IDENTITY, MSG_CLOSEDS, &source_);
  source_open_ = false;
}

void TwainManager::CloseDsm() {
  if (!IsDsmOpen()) return;
  CloseSource();
  ControlDsm(DAT_PARENT, MSG_CLOSEDSM, &parent_);
  dsm_open_ = false;
}

bool TwainManager::ShutdownTwain() {
  if (!IsDsmLoaded()) return false;
  CloseDsm();
  // Cleared before the library goes, so that no later call can jump into unloaded code.
  entry_ = nullptr;
  // release() gives up ownership, which keeps library_ from freeing the same handle again.
  return FreeLibrary(library_.release());
}

}  // namespace tolvex
