// A TWAIN source manager and its two sources in one. README.md says how tests steer it.
#include <cstring>
#include <deque>
#include <sstream>

#include "base/file.h"
#include "base/format.h"
#include "framework/handles.h"
#include "imaging/twain/twain_protocol.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace tolvex {
namespace {

// Numbered as in the standard.
enum State { kLoaded = 2, kDsmOpen, kSourceOpen, kEnabled, kTransferReady, kTransferring };

constexpr size_t kBitmapFileHeaderSize = 14;

std::string BesideLibrary(const std::string& name) {
  char path[MAX_PATH];
  GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
  return std::string(path, std::strrchr(path, '\\') + 1) + name;
}

void Log(const std::string& line) {
  if (const UniqueFile log = OpenStdioFile(BesideLibrary("twain.log"), "a")) {
    std::fprintf(log.get(), "%s\n", line.c_str());
  }
}

// One key of twain.ini.
class Words {
 public:
  explicit Words(const char* key) {
    char text[1024];
    GetPrivateProfileStringA("scanner", key, "", text, sizeof text,
                             BesideLibrary("twain.ini").c_str());
    stream_.str(text);
  }

  // Empty when they are used up.
  std::string next() {
    std::string word;
    stream_ >> word;
    return word;
  }

 private:
  std::istringstream stream_;
};

struct Session {
  State state = kLoaded;
  HWND parent = nullptr;
  uint32_t open_source = 0;
  const UINT notice = RegisterWindowMessageA("TWAIN stand-in notice");
  Words selections{"select"}, pages{"pages"};
  const int insisted_count = std::atoi(Words("count").next().c_str());
  std::deque<std::string> pending;
  HGLOBAL handed_over = nullptr;
};

void Identify(TW_IDENTITY& source, const std::string& name) {
  source = {.Id = name == "Flatbed" ? 1u : 2u};
  name.copy(source.ProductName, sizeof source.ProductName - 1);
}

uint16_t Enter(Session& session, State state, const std::string& line) {
  session.state = state;
  Log(line);
  return TWRC_SUCCESS;
}

uint16_t OpenDsm(Session& session, const TW_IDENTITY& app, HWND parent) {
  session.parent = parent;
  const TW_VERSION& version = app.Version;
  return Enter(
      session, kDsmOpen,
      Format("open manager for %s|%s|%s|%d.%d %d %d %s|%d.%d|%u, %s", app.Manufacturer,
             app.ProductFamily, app.ProductName, version.MajorNum, version.MinorNum,
             version.Language, version.Country, version.Info, app.ProtocolMajor, app.ProtocolMinor,
             app.SupportedGroups, IsWindow(parent) ? "in a window" : "without a window"));
}

uint16_t Select(Session& session, TW_IDENTITY& source) {
  const std::string choice = session.selections.next();
  Log("select " + choice);
  if (choice == "cancel") return TWRC_CANCEL;
  Identify(source, choice);
  return TWRC_SUCCESS;
}

uint16_t SetCount(const Session& session, const TW_CAPABILITY& capability) {
  const LockedGlobal<TW_ONEVALUE> value(capability.hContainer);
  if (capability.Cap != CAP_XFERCOUNT || capability.ConType != TWON_ONEVALUE || !value) {
    return TWRC_FAILURE;
  }
  Log(Format("set count %u of type %d", value->Item, value->ItemType));
  const uint32_t insisted = session.insisted_count;
  return insisted == 0 || value->Item == insisted ? TWRC_SUCCESS : TWRC_CHECKSTATUS;
}

uint16_t GetCount(const Session& session, TW_CAPABILITY& capability) {
  Log("get count");
  capability.ConType = TWON_ONEVALUE;
  capability.hContainer = GlobalAlloc(GHND, sizeof(TW_ONEVALUE));
  const LockedGlobal<TW_ONEVALUE> value(capability.hContainer);
  value->ItemType = TWTY_INT16;
  value->Item = session.insisted_count;
  return TWRC_SUCCESS;
}

uint16_t Enable(Session& session, const TW_USERINTERFACE& ui) {
  for (std::string page; page = session.pages.next(), !page.empty() && page != "/";) {
    session.pending.push_back(page);
  }
  PostMessageA(ui.hParent, session.notice, session.pending.empty() ? MSG_CLOSEDSREQ : MSG_XFERREADY,
               0);
  return Enter(session, kEnabled, ui.ShowUI ? "enable with a window" : "enable");
}

uint16_t ProcessEvent(Session& session, TW_EVENT& event) {
  if (event.pEvent->message != session.notice) return TWRC_NOTDSEVENT;
  event.TWMessage = static_cast<uint16_t>(event.pEvent->wParam);
  if (event.TWMessage == MSG_XFERREADY) session.state = kTransferReady;
  return TWRC_DSEVENT;
}

uint16_t Transfer(Session& session, HGLOBAL& dib) {
  const std::string& page = session.pending.front();
  Log("transfer " + page);
  if (page == "fail") return TWRC_FAILURE;
  session.state = kTransferring;
  if (page == "quit") SendMessageA(session.parent, WM_CLOSE, 0, 0);
  // A cancelled transfer leaves a block too, with nothing of use in it.
  const Bytes file = ReadWholeFile(BesideLibrary(page)).value_or(Bytes(100));
  const ByteSpan bytes = ByteSpan(file).subspan(kBitmapFileHeaderSize);
  session.handed_over = dib = GlobalAlloc(GHND, bytes.size());
  std::memcpy(LockedGlobal<uint8_t>(dib).get(), bytes.data(), bytes.size());
  return page == "cancel" ? TWRC_CANCEL : TWRC_XFERDONE;
}

uint16_t DropPages(Session& session, size_t count, TW_PENDINGXFERS& answer, const char* line) {
  if (session.handed_over && GlobalSize(session.handed_over) != 0) Log("LEAKED");
  session.handed_over = nullptr;
  session.pending.erase(session.pending.begin(), session.pending.begin() + count);
  answer.Count = static_cast<uint16_t>(session.pending.size());
  if (answer.Count == 0) PostMessageA(session.parent, session.notice, MSG_CLOSEDSREQ, 0);
  return Enter(session, answer.Count != 0 ? kTransferReady : kEnabled, line);
}

struct Call {
  const TW_IDENTITY& origin;
  uint32_t group;
  uint16_t type, message;
  void* data;
  State state;

  // Whether it is this call, made in one of the states from `first` to `last`.
  bool is(uint16_t wanted_type, uint16_t wanted_message, State first, State last) const {
    const uint32_t wanted_group = wanted_type >= DAT_IMAGEINFO ? DG_IMAGE : DG_CONTROL;
    return group == wanted_group && type == wanted_type && message == wanted_message &&
           state >= first && state <= last;
  }
  bool is(uint16_t wanted_type, uint16_t wanted_message, State only) const {
    return is(wanted_type, wanted_message, only, only);
  }
  template <typename T>
  T& as() const {
    return *static_cast<T*>(data);
  }
};

// Nothing for a call that is unknown or out of turn.
std::optional<uint16_t> CallManager(Session& session, const Call& call) {
  if (call.is(DAT_PARENT, MSG_OPENDSM, kLoaded)) {
    return OpenDsm(session, call.origin, call.as<HWND>());
  }
  if (call.is(DAT_PARENT, MSG_CLOSEDSM, kDsmOpen)) return Enter(session, kLoaded, "close manager");
  if (call.is(DAT_IDENTITY, MSG_GETDEFAULT, kDsmOpen, kTransferring)) {
    Identify(call.as<TW_IDENTITY>(), "Flatbed");
    return Enter(session, session.state, "get default");
  }
  if (call.is(DAT_IDENTITY, MSG_USERSELECT, kDsmOpen, kTransferring)) {
    return Select(session, call.as<TW_IDENTITY>());
  }
  if (call.is(DAT_IDENTITY, MSG_OPENDS, kDsmOpen)) {
    session.open_source = call.as<TW_IDENTITY>().Id;
    return Enter(session, kSourceOpen, Format("open %s", call.as<TW_IDENTITY>().ProductName));
  }
  if (call.is(DAT_IDENTITY, MSG_CLOSEDS, kSourceOpen) &&
      call.as<TW_IDENTITY>().Id == session.open_source) {
    return Enter(session, kDsmOpen, "close source");
  }
  return std::nullopt;
}

std::optional<uint16_t> CallSource(Session& session, const Call& call) {
  if (call.is(DAT_CAPABILITY, MSG_SET, kSourceOpen)) {
    return SetCount(session, call.as<TW_CAPABILITY>());
  }
  if (call.is(DAT_CAPABILITY, MSG_GET, kSourceOpen, kTransferring)) {
    return GetCount(session, call.as<TW_CAPABILITY>());
  }
  if (call.is(DAT_USERINTERFACE, MSG_ENABLEDS, kSourceOpen)) {
    return Enable(session, call.as<TW_USERINTERFACE>());
  }
  if (call.is(DAT_USERINTERFACE, MSG_DISABLEDS, kEnabled)) {
    return Enter(session, kSourceOpen, "disable");
  }
  if (call.is(DAT_EVENT, MSG_PROCESSEVENT, kEnabled, kTransferring)) {
    return ProcessEvent(session, call.as<TW_EVENT>());
  }
  if (call.is(DAT_IMAGEINFO, MSG_GET, kTransferReady)) {
    return session.pending.front() == "noinfo" ? TWRC_FAILURE : TWRC_SUCCESS;
  }
  if (call.is(DAT_IMAGENATIVEXFER, MSG_GET, kTransferReady)) {
    return Transfer(session, call.as<HGLOBAL>());
  }
  if (call.is(DAT_PENDINGXFERS, MSG_ENDXFER, kTransferReady, kTransferring)) {
    return DropPages(session, 1, call.as<TW_PENDINGXFERS>(), "end transfer");
  }
  if (call.is(DAT_PENDINGXFERS, MSG_RESET, kTransferReady)) {
    return DropPages(session, session.pending.size(), call.as<TW_PENDINGXFERS>(), "reset");
  }
  return std::nullopt;
}

}  // namespace

extern "C" uint16_t WINAPI DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* destination, uint32_t group,
                                     uint16_t type, uint16_t message, void* data) noexcept {
  static Session session;
  if (type == DAT_STATUS) return TWRC_SUCCESS;
  const Call call{*origin, group, type, message, data, session.state};
  std::optional<uint16_t> result;
  if (!destination) {
    result = CallManager(session, call);
  } else if (destination->Id == session.open_source) {
    result = CallSource(session, call);
  }
  if (!result) Log(Format("REFUSED %X %X in state %d", type, message, session.state));
  return result.value_or(TWRC_FAILURE);
}

}  // namespace tolvex
