// Mail objects, for the two classes that send and receive them.
#pragma once

#include <memory>

#include "engine/runtime/host_instance.h"
#include "net/mime/mail_message.h"

namespace tolvex {

struct MailInstance : HostInstance {
  explicit MailInstance(std::unique_ptr<MailMessage> owned) : message(std::move(owned)) {}

  const std::unique_ptr<MailMessage> message;
};

// Null when there is no message.
ScriptValue NewMailObject(EngineContext& ctx, std::unique_ptr<MailMessage> message);

}  // namespace tolvex
