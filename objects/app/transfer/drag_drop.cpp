#include "objects/app/transfer/drag_drop.h"

#include "engine/runtime/host_members.h"
#include "framework/ole/drop_target.h"
#include "framework/window.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

constexpr char kDragDropGlobal[] = "_DragDrop_";

void Fire(const ScriptHandler& handler, ArgumentList arguments = {}) {
  if (handler) handler.call(GetGlobal(*handler.context(), kDragDropGlobal), arguments);
}

DWORD Announce(ScriptClassHost& host, const COleDataObject& data, const ScriptHandler& on_files,
               const ScriptHandler& on_text) {
  const bool has_files = data.IsDataAvailable(CF_HDROP);
  const bool has_text = data.IsDataAvailable(CF_TEXT);
  const ScriptNesting nesting(host);
  if (has_files) Fire(on_files);
  if (has_text) Fire(on_text);
  return has_files || has_text ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

// Asking the source for its data lets messages in, and the engine may end on one of them. So each
// operation asks first, and only then looks at its handler.
// The host keeps it for the run, because it has to outlast an engine that ends in the middle of a
// drag.
class ScriptDropTarget final : public COleDropTarget, public RunState {
 public:
  explicit ScriptDropTarget(ScriptClassHost& host) : host_(host) {}

  ScriptHandler on_enter_text;
  ScriptHandler on_enter_files;
  ScriptHandler on_leave;
  ScriptHandler on_over_text;
  ScriptHandler on_over_files;
  ScriptHandler on_drop_text;
  ScriptHandler on_drop_files;

 private:
  DWORD OnDragEnter(const COleDataObject& data) override {
    return Announce(host_, data, on_enter_files, on_enter_text);
  }

  DWORD OnDragOver(const COleDataObject& data) override {
    return Announce(host_, data, on_over_files, on_over_text);
  }

  void OnDragLeave() override {
    const ScriptNesting nesting(host_);
    Fire(on_leave);
  }

  bool OnDrop(const COleDataObject& data) override {
    if (const auto text = data.GetText()) return DropText(*text);
    const auto paths = data.GetFiles();
    return paths && DropFiles(*paths);
  }

  bool DropText(const std::string& text) const {
    const ScriptNesting nesting(host_);
    if (on_drop_text) Fire(on_drop_text, {AnsiToStringValue(*on_drop_text.context(), text)});
    return true;
  }

  bool DropFiles(const std::vector<std::string>& paths) const {
    const ScriptNesting nesting(host_);
    if (!on_drop_files) return true;
    if (paths.empty()) return false;
    EngineContext& ctx = *on_drop_files.context();
    const ScriptValue files = NewArrayValue(ctx);
    for (const std::string& path : paths) ArrayAppend(ctx, files, AnsiToStringValue(ctx, path));
    Fire(on_drop_files, {files});
    return true;
  }

  ScriptClassHost& host_;
};

ScriptDropTarget& DropTarget(HostCall& call) {
  return HostOf(call.ctx).RunStateOf<ScriptDropTarget>();
}

// The engine that registered the target takes the registration with it.
struct DragDropState : ClassState {
  ~DragDropState() override {
    if (registered) registered->Revoke();
  }

  ScriptDropTarget* registered = nullptr;
};

void Enable(HostCall& call) {
  ScriptDropTarget& target = DropTarget(call);
  if (!call.toBoolean(0)) {
    target.Revoke();
  } else if (CWnd* const control = CWnd::FromHandle(HostOf(call.ctx).FlashControlWindow())) {
    call.state<DragDropState>().registered = &target;
    target.Register(*control);
  }
}

template <auto kHandler>
constexpr Member Handler(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return (DropTarget(call).*kHandler).get(); },
      [](HostCall& call) { (DropTarget(call).*kHandler).assign(call.ctx, call.arg(0)); });
}

constexpr Member kMembers[] = {
    StaticProperty(
        "enable", [](HostCall& call) { return Boolean(DropTarget(call).IsRegistered()); }, Enable),
    Handler<&ScriptDropTarget::on_enter_text>("onDragEnter_Text"),
    Handler<&ScriptDropTarget::on_enter_files>("onDragEnter_Files"),
    Handler<&ScriptDropTarget::on_leave>("onDragLeave"),
    Handler<&ScriptDropTarget::on_over_text>("onDragOver_Text"),
    Handler<&ScriptDropTarget::on_over_files>("onDragOver_Files"),
    Handler<&ScriptDropTarget::on_drop_text>("onDropText"),
    Handler<&ScriptDropTarget::on_drop_files>("onDropFiles"),
};

constexpr ClassDefinition kDragDrop = {kDragDropGlobal, kMembers, MakeDatalessInstance,
                                       MakeDatalessInstance, "[object DragDrop]"};

}  // namespace

void RegisterDragDropScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kDragDrop, std::make_unique<DragDropState>());
}

}  // namespace tolvex
