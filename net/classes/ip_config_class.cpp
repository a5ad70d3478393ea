/*
 * Shows a script a table of network interfaces, as a count and as methods whose argument picks one
 * interface. MakeIPConfigValue moves the table into the object, where it is const, so an index
 * keeps its meaning for as long as the object lives. The methods get their record from
 * InterfaceArgument, and turn a null from it into a script null.
 */
#include "net/classes/ip_config_class.h"

#include "net/classes/net_classes.h"
#include "net/classes/net_values.h"

namespace tolvex {
namespace {

struct IpConfig : HostInstance {
  explicit IpConfig(InterfaceTable snapshot) : table(std::move(snapshot)) {}

  const InterfaceTable table;
};

const InterfaceRecord* InterfaceArgument(const HostCall& call) {
  return ElementArgument(call, call.self<IpConfig>().table);
}

ScriptValue GetCount(HostCall& call) {
  // The count can also be read on the class itself, where there is no table to measure.
  return call.hasInstance() ? Integer(call.self<IpConfig>().table.size()) : Undefined();
}

ScriptValue Type(HostCall& call) {
  const InterfaceRecord* record = InterfaceArgument(call);
  return record ? call.string(record->typeName()) : Null();
}

ScriptValue Addresses(HostCall& call) {
  const InterfaceRecord* record = InterfaceArgument(call);
  return record ? NewAddressArray(call.ctx, record->addresses) : Null();
}

ScriptValue Masks(HostCall& call) {
  const InterfaceRecord* record = InterfaceArgument(call);
  return record ? NewAddressArray(call.ctx, record->masks) : Null();
}

ScriptValue DefaultGateway(HostCall& call) {
  const InterfaceRecord* record = InterfaceArgument(call);
  // An interface without a gateway gives an empty string, which a script can tell from the null
  // for an interface that is not there.
  return record ? call.string(record->gateway ? DottedText(*record->gateway) : "") : Null();
}

ScriptValue PhysicalAddress(HostCall& call) {
  const InterfaceRecord* record = InterfaceArgument(call);
  return record ? call.string(record->physicalAddressText()) : Null();
}

ScriptValue Description(HostCall& call) {
  const InterfaceRecord* record = InterfaceArgument(call);
  return record ? call.string(record->description) : Null();
}

constexpr Member kMembers[] = {
    StaticProperty("ifNum", GetCount),
    Method("ifType", Type),
    Method("ifIP", Addresses),
    Method("ifIPMask", Masks),
    Method("ifDefaultGateway", DefaultGateway),
    Method("ifMac", PhysicalAddress),
    Method("ifDesc", Description),
};
constexpr ClassDefinition kClass = {"IPConfig", kMembers, MakeDatalessInstance};

}  // namespace

ScriptValue MakeIPConfigValue(EngineContext& ctx, InterfaceTable table) {
  // The table is moved, not copied, and the new object becomes its owner.
  return NewInstance<IpConfig>(ctx, kClass, std::move(table));
}

void RegisterIPConfigScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
