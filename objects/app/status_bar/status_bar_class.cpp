#include "objects/app/status_bar/status_bar_class.h"

#include "engine/runtime/host_members.h"
#include "imaging/codecs/icon_handles.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

// A method that answers whether it worked, which it cannot while the bar has no window.
template <bool (*kMethod)(HostCall&, CMyStatusBar&)>
ScriptValue OnBar(HostCall& call) {
  CMyStatusBar& bar = HostOf(call.ctx).StatusBar();
  const bool done = bar.GetSafeHwnd() && kMethod(call, bar);
  if (done) UpdateWindow(bar.GetSafeHwnd());  // the script may go on working for a long time
  return Boolean(done);
}

// The first argument, when it is the index of a pane.
std::optional<size_t> PaneIndex(const HostCall& call, const CMyStatusBar& bar) {
  const int64_t index = call.integer(0).value_or(-1);
  if (index < 0 || index >= std::ssize(bar.GetPanes())) return std::nullopt;
  return static_cast<size_t>(index);
}

bool Init(HostCall& call, CMyStatusBar& bar) {
  const ScriptValue names = call.arg(0);
  const uint64_t count = names.isArray() ? names.array->length : 0;
  if (count >= CStatusBar::kMostPanes) return false;
  std::vector<std::string> texts;
  for (uint64_t i = 0; i < count; ++i) {
    texts.push_back(ValueToAnsi(call.ctx, ArrayElementAt(names, i)));
  }
  if (!bar.SetStatusBarPanes(texts)) return false;
  // A bar that shows already must be docked again, at the height that its panes now have.
  if (GetWindowLongA(bar.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) {
    HostOf(call.ctx).ShowStatusBar(true);
  }
  return true;
}

bool SetPaneText(HostCall& call, CMyStatusBar& bar) {
  const auto index = PaneIndex(call, bar);
  const auto text = call.ansi(1);
  return index && text && bar.SetPaneText(*index, *text);
}

bool SetPaneIcon(HostCall& call, CMyStatusBar& bar) {
  const auto index = PaneIndex(call, bar);
  if (!index) return false;
  const auto path = call.ansi(1);
  UniqueIcon icon = path ? LoadSmallIconFile(*path) : nullptr;
  if (path && !icon) return false;
  bar.SetPaneIcon(*index, std::move(icon));
  return true;
}

bool SetPaneWidth(HostCall& call, CMyStatusBar& bar) {
  const size_t index = PaneIndex(call, bar).value_or(0);
  const auto width = call.int32(1);
  return index > 0 && width &&
         bar.SetPaneInfo(index, kFirstPaneId + index, bar.GetPanes()[index].style, *width);
}

// An index that no pane has is no failure here.
bool ChangePaneStyle(HostCall& call, CMyStatusBar& bar, UINT flag, bool set) {
  if (const auto index = PaneIndex(call, bar)) {
    const UINT style = bar.GetPanes()[*index].style;
    bar.SetPaneStyle(*index, set ? style | flag : style & ~flag);
  }
  return call.arg(0).isInteger();
}

bool DisablePane(HostCall& call, CMyStatusBar& bar) {
  return ChangePaneStyle(call, bar, SBPS_DISABLED, call.toBoolean(1));
}

bool SetPaneBorder(HostCall& call, CMyStatusBar& bar) {
  return ChangePaneStyle(call, bar, SBPS_NOBORDERS, !call.toBoolean(1));
}

template <bool kVisible>
bool Show(HostCall& call, CMyStatusBar&) {
  return HostOf(call.ctx).ShowStatusBar(kVisible);
}

void SetProgress(HostCall& call) {
  if (const auto percent = call.integer(0)) HostOf(call.ctx).StatusBar().SetProgress(*percent);
}

template <auto kColor>
constexpr Member Color(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return Integer(HostOf(call.ctx).StatusBar().Colors().*kColor); },
      [](HostCall& call) {
        if (const auto color = call.int32(0)) {
          HostOf(call.ctx).StatusBar().Colors().*kColor = *color;
        }
      });
}

constexpr Member kMembers[] = {
    StaticMethod("init", OnBar<Init>),
    StaticMethod("setPaneText", OnBar<SetPaneText>),
    StaticMethod("setPaneIcon", OnBar<SetPaneIcon>),
    StaticMethod("setPaneWidth", OnBar<SetPaneWidth>),
    StaticMethod("disablePane", OnBar<DisablePane>),
    StaticMethod("setPaneBorder", OnBar<SetPaneBorder>),
    StaticMethod("show", OnBar<Show<true>>),
    StaticMethod("hide", OnBar<Show<false>>),
    StaticProperty("progress", nullptr, SetProgress),
    Color<&StatusBarColors::background>("backgroundColor"),
    Color<&StatusBarColors::frame>("frameColor"),
    Color<&StatusBarColors::text>("textColor"),
    Color<&StatusBarColors::progress_bar>("progressBarColor"),
    Color<&StatusBarColors::progress_text>("progressTextColor"),
};

constexpr ClassDefinition kStatusBar = {"_StatusBar_", kMembers, MakeDatalessInstance,
                                        MakeDatalessInstance, "[object StatusBar]"};

}  // namespace

void RegisterStatusBarScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kStatusBar);
}

}  // namespace tolvex
