/*
 * Puts a MailMessage behind a script object, with headers and bodies as properties and parts
 * reached by index. A few functions serve many members: an entry in kMembers carries a key, which
 * HeaderOf, TextOf or ListOf turns into a pointer to a member of the message's headers or
 * structure. Reads apply that pointer to headers() or structure(), while header changes go through
 * changeHeaders(). Scripts' own objects and those made for other classes both come from
 * NewMailObject.
 */
#include "net/classes/mail_class.h"

#include <algorithm>

#include "framework/content_type.h"
#include "net/classes/net_classes.h"
#include "net/classes/net_values.h"

namespace tolvex {
namespace {

// A member's key says which header, text or list it is about.
enum Header { kFrom, kReplyTo, kTo, kSubject, kCc, kBcc, kDate };
// Keys of different enums overlap: kReplyTo, kHtml and kHtmlItems are all 1. An entry in kMembers
// must therefore pair its key with a function that reads the same enum.
enum Text { kPlain, kHtml };
enum List { kAttachments, kHtmlItems };

auto HeaderOf(const HostCall& call) {
  // The key is the index, so the order must follow enum Header: kSubject is 3 and picks the fourth
  // entry, subject.
  constexpr std::optional<std::string> MailHeaders::*kHeaders[] = {
      &MailHeaders::from, &MailHeaders::reply_to, &MailHeaders::to,  &MailHeaders::subject,
      &MailHeaders::cc,   &MailHeaders::bcc,      &MailHeaders::date};
  return kHeaders[call.key()];
}

MailMessage::BodyText TextOf(const HostCall& call) {
  return call.key() == kHtml ? &MimeStructure::html : &MimeStructure::text;
}

MailMessage::PartList ListOf(const HostCall& call) {
  return call.key() == kHtmlItems ? &MimeStructure::html_items : &MimeStructure::attachments;
}

MailMessage& Self(const HostCall& call) {
  // Needs no null test, because NewMailObject makes no instance without a message.
  return *call.self<MailInstance>().message;
}

// Null when the argument picks no part of the list. The pointer leads into the message's own
// structure, so use it before changing the message.
const MimePart* PartArgument(const HostCall& call) {
  return ElementArgument(call, Self(call).structure().*ListOf(call));
}

ScriptValue Construct(HostCall& call) {
  return NewMailObject(call.ctx, MailMessage::Create());
}

ScriptValue GetHeader(HostCall& call) {
  // A header that is absent and one that is set but empty both read as an empty string.
  return call.string((Self(call).headers().*HeaderOf(call)).value_or(""));
}

void SetHeader(HostCall& call) {
  // Anything from the first NUL on is dropped.
  const std::string value(UpToNul(call.toAnsi(0)));
  Self(call).changeHeaders().*HeaderOf(call) = value;
}

ScriptValue GetPriority(HostCall& call) {
  return Integer(Self(call).headers().priority);
}

void SetPriority(HostCall& call) {
  // A value that does not convert to an integer leaves the priority as it was.
  if (const auto priority = call.int32(0)) Self(call).changeHeaders().priority = *priority;
}

ScriptValue GetSize(HostCall& call) {
  return Integer(Self(call).size());
}

ScriptValue GetText(HostCall& call) {
  // A message without this body is read through an empty part, and a part that cannot be read
  // gives an empty string.
  const MimePart part = (Self(call).structure().*TextOf(call)).value_or(MimePart());
  return call.string(Self(call).readDecodedPart(part).value_or(""));
}

void SetText(HostCall& call) {
  // The pointer to the member tells setText which of the two bodies to replace.
  Self(call).setText(TextOf(call), call.toAnsi(0));
}

ScriptValue GetPartCount(HostCall& call) {
  return Integer((Self(call).structure().*ListOf(call)).size());
}

ScriptValue AsWholeText(HostCall& call) {
  const auto text = Self(call).asText();
  return text ? call.string(*text) : Undefined();
}

ScriptValue GetAttachmentContentType(HostCall& call) {
  const MimePart* part = PartArgument(call);
  return part ? call.string(part->content_type) : Undefined();
}

ScriptValue GetAttachmentName(HostCall& call) {
  const MimePart* part = PartArgument(call);
  return part ? call.string(part->name) : Undefined();
}

ScriptValue GetHtmlItemName(HostCall& call) {
  const MimePart* part = PartArgument(call);
  return part ? call.string(part->itemName()) : Undefined();
}

ScriptValue GetHtmlItemId(HostCall& call) {
  const MimePart* part = PartArgument(call);
  // An item without an id gives an empty string; undefined means that there is no such item.
  return part ? call.string(part->contentId().value_or("")) : Undefined();
}

ScriptValue SavePart(HostCall& call) {
  const MimePart* part = PartArgument(call);
  const auto path = call.ansi(1);
  // Undefined stands for a bad index or path, and false for a save that was tried and failed.
  if (!part || !path) return Undefined();
  return Boolean(Self(call).saveDecodedPart(*part, *path));
}

ScriptValue AddAttachment(HostCall& call) {
  // The content type is worked out from the path, since the script does not give one.
  if (const auto path = call.ansi(0)) Self(call).addAttachment(*path, ContentTypeOfFile(*path));
  return Undefined();
}

ScriptValue AddHtmlItem(HostCall& call) {
  const auto path = call.ansi(0), id = call.ansi(1);
  if (path && id) Self(call).addHtmlItem(*path, ContentTypeOfFile(*path), *id);
  return Undefined();
}

ScriptValue RemovePart(HostCall& call) {
  // PartArgument serves purely as the test of the index and must come first, because integer(0) is
  // dereferenced unchecked. The list goes along as a pointer to a member, so one function removes
  // from either.
  if (PartArgument(call)) Self(call).removePart(ListOf(call), *call.integer(0));
  return Undefined();
}

ScriptValue Save(HostCall& call) {
  const auto path = call.ansi(0);
  return path ? Boolean(Self(call).save(*path)) : Undefined();
}

ScriptValue Load(HostCall& call) {
  if (const auto path = call.ansi(0)) Self(call).load(*path);
  return Undefined();
}

// The last argument, where there is one, is the key. Entries without it use functions that never
// ask for one.
constexpr Member kMembers[] = {
    Property("from", GetHeader, SetHeader, kFrom),
    Property("replyTo", GetHeader, SetHeader, kReplyTo),
    Property("to", GetHeader, SetHeader, kTo),
    Property("subject", GetHeader, SetHeader, kSubject),
    Property("cc", GetHeader, SetHeader, kCc),
    Property("bcc", GetHeader, SetHeader, kBcc),
    Property("date", GetHeader, SetHeader, kDate),
    Property("priority", GetPriority, SetPriority),
    Property("size", GetSize),
    Property("text", GetText, SetText, kPlain),
    Property("html", GetText, SetText, kHtml),
    Property("attachmentCount", GetPartCount, nullptr, kAttachments),
    Property("htmlItemCount", GetPartCount, nullptr, kHtmlItems),
    Method("asText", AsWholeText),
    Method("getAttachmentContentType", GetAttachmentContentType, kAttachments),
    Method("getAttachmentName", GetAttachmentName, kAttachments),
    Method("saveAttachment", SavePart, kAttachments),
    Method("addAttachment", AddAttachment),
    Method("removeAttachment", RemovePart, kAttachments),
    Method("getHtmlItemName", GetHtmlItemName, kHtmlItems),
    Method("getHtmlItemID", GetHtmlItemId, kHtmlItems),
    Method("saveHtmlItem", SavePart, kHtmlItems),
    Method("addHtmlItem", AddHtmlItem),
    Method("removeHtmlItem", RemovePart, kHtmlItems),
    Method("save", Save),
    Method("load", Load),
};

// On the class itself the properties read as undefined, without the warning for an unknown name.
ScriptValue GetOther(HostCall& call) {
  // Methods are left out: Mail.subject reads as undefined, while a name that matches no property
  // is declined.
  const bool is_property = std::ranges::any_of(kMembers, [&call](const Member& member) {
    return !member.is_method && call.name() == member.name;
  });
  return is_property ? Undefined() : call.decline();
}

constexpr ClassDefinition kClass = {
    .name = "Mail", .members = kMembers, .construct = Construct, .other_get = GetOther};

}  // namespace

ScriptValue NewMailObject(EngineContext& ctx, std::unique_ptr<MailMessage> message) {
  // Ownership passes to the script object. Construct and outside callers share this path, so a
  // missing message becomes a script null in both cases.
  return message ? NewInstance<MailInstance>(ctx, kClass, std::move(message)) : Null();
}

void RegisterMailScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
