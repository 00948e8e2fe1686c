#include "src/devtools/Logs.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace Halvio {
namespace {

struct LogsSwitch : eng::Subsystem {
    bool debug = false;
};

LogsSwitch* Find() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    return ctx ? ctx->Find<LogsSwitch>() : nullptr;
}

} // namespace

bool Logs::DEBUG() {
    const LogsSwitch* s = Find();
    return s && s->debug;
}

void Logs::SetDEBUG(bool on) {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    if (!ctx) return;
    LogsSwitch* s = ctx->Find<LogsSwitch>();
    if (!s) s = &ctx->Add<LogsSwitch>();
    s->debug = on;
}

void Logs::D(std::string_view message) {
    if (!DEBUG()) return;
    // Info, not Debug: the switch itself decides, the engine's debug filter must not hide it again.
    if (eng::Context* ctx = eng::Context::CurrentOrNull()) ctx->GetLog().Info(message);
}

void Logs::I(std::string_view message) {
    if (eng::Context* ctx = eng::Context::CurrentOrNull()) ctx->GetLog().Info(message);
}

} // namespace Halvio
