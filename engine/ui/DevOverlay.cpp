/*
 * Runs a private ImGui context on the engine's input and turns its triangle lists into quads in a
 * SpriteBatch. The constructor bakes the font into a texture and hooks the renderer if there is
 * one; PollInput and Render try again, so a renderer added later is picked up. The overlay pass
 * calls BuildFrame, which feeds ImGui, lets DrawWindows build the panel and the log, and converts
 * the result. ImGui's y runs down and the engine's up, so positions, clip rectangles and texture
 * rows are flipped on the way.
 */
#include "engine/ui/DevOverlay.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// Makes an overlay's ImGui context current for a scope; several contexts (tests) coexist.
class ContextScope {
  public:
    explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    ImGuiContext* previous_;
};

// The shift macros follow the channel order ImGui was built with, and each cast keeps only the low
// byte.
Color FromImU32(ImU32 c) {
    return Color::FromBytes(
        static_cast<uint8_t>(c >> IM_COL32_R_SHIFT), static_cast<uint8_t>(c >> IM_COL32_G_SHIFT),
        static_cast<uint8_t>(c >> IM_COL32_B_SHIFT), static_cast<uint8_t>(c >> IM_COL32_A_SHIFT));
}

Vec2 ScreenSize(Context& ctx) {
    if (auto* s = ctx.Find<Screen>())
        return {static_cast<float>(s->Width()), static_cast<float>(s->Height())};
    return {1080.0f, 1920.0f};
}

} // namespace

DevOverlay::DevOverlay(Context& ctx) : ctx_(ctx) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    imgui_ = ImGui::CreateContext();
    // CreateContext leaves a context that was already current in place, so the new one has to be
    // selected before its IO and style are touched.
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the game
    io.LogFilename = nullptr;
    // Readable on a phone-sized picture: ImGui's own font, baked larger rather than scaled.
    float scale = std::max(1.0f, ScreenSize(ctx).y / 800.0f);
    ImFontConfig cfg;
    // A screen 1920 pixels high gives a scale of 1920 / 800 = 2.4 and a 31.2 pixel font; at 800 or
    // less it stays at 13. The size is read once, here.
    cfg.SizePixels = 13.0f * scale;
    io.Fonts->AddFontDefault(&cfg);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    fontTexture_ = std::make_shared<Texture>();
    fontTexture_->name = "imgui_font";
    fontTexture_->width = w;
    fontTexture_->height = h;
    fontTexture_->repeat = false;
    fontTexture_->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) // ImGui's rows run top-down, ours bottom-up
        std::copy_n(pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, static_cast<size_t>(w) * 4,
                    fontTexture_->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) *
                                                                             static_cast<size_t>(w) * 4));
    // The texture's address serves as its ImGui id. BuildFrame compares against it, and draws with
    // any other id get a null texture.
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_.get()));
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    // This multiplies the sizes already in the style, so it must run only once.
    style.ScaleAllSizes(scale);
    style.AntiAliasedLines = false;
    style.AntiAliasedLinesUseTex = false;
    style.AntiAliasedFill = false;
    style.WindowRounding = 0.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
    ImGui::SetCurrentContext(previous);
    if (ctx.Find<Renderer>()) {
        // Set only for a renderer that was there before the overlay; the destructor takes the pass
        // back only in that case.
        rendererOutlivesUs_ = true;
        HookRenderer();
    }
}

DevOverlay::~DevOverlay() {
    if (overlayPass_ && rendererOutlivesUs_)
        if (auto* r = ctx_.Find<Renderer>()) r->RemoveOverlayPass(overlayPass_);
    ImGui::DestroyContext(imgui_);
}

void DevOverlay::HookRenderer() {
    // PollInput and Render both come through here repeatedly; a nonzero id means the pass is
    // already added.
    if (overlayPass_) return;
    if (auto* r = ctx_.Find<Renderer>())
        overlayPass_ = r->AddOverlayPass(
            [this](SpriteBatch& batch) { BuildFrame(batch, ctx_.GetTime().UnscaledDeltaTime()); },
            kOverlayOrder);
}

void DevOverlay::AddPanel(std::string title, std::function<void()> draw) {
    panels_.push_back({std::move(title), std::move(draw)});
}

void DevOverlay::PollInput() {
    HookRenderer();
    if (auto* in = ctx_.Find<Input>(); in && toggleKey != Key::None && in->GetKeyDown(toggleKey)) Toggle();
}

void DevOverlay::DrawWindows() {
    Vec2 screen = ScreenSize(ctx_);
    if (showPanel) {
        // With no ini file these defaults apply when the window first appears in a run; after that
        // the developer's own placement holds.
        ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({screen.x * 0.6f, screen.y * 0.35f}, ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Developer", &showPanel)) {
            const Time& t = ctx_.GetTime();
            ImGui::Text("frame %lld  %.1f fps  time scale %.2f", static_cast<long long>(t.FrameCount()),
                        t.UnscaledDeltaTime() > 0 ? 1.0f / t.UnscaledDeltaTime() : 0.0f, t.TimeScale());
            ImGui::Text("objects %d", ctx_.GetWorld().ObjectCount());
            // The header is drawn before the callback is tested, so a panel with an empty draw
            // still shows its title. The callbacks run while panels_ is being iterated, so they
            // must not call AddPanel.
            for (Panel& p : panels_)
                if (ImGui::CollapsingHeader(p.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && p.draw)
                    p.draw();
        }
        // ImGui wants End even when Begin returned false, as it does for a collapsed window.
        ImGui::End();
    }
    if (showConsole) {
        ImGui::SetNextWindowPos({10, screen.y * 0.62f}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({screen.x - 20, screen.y * 0.36f}, ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Log", &showConsole)) {
            if (ImGui::Button("Clear")) ctx_.GetLog().ClearRecent();
            ImGui::Separator();
            ImGui::BeginChild("lines");
            std::vector<LogLine> lines = ctx_.GetLog().Recent();
            for (const LogLine& l : lines) {
                ImVec4 c = l.level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.45f, 1)
                           : l.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1)
                                                          : ImVec4(0.9f, 0.9f, 0.9f, 1);
                ImGui::PushStyleColor(ImGuiCol_Text, c);
                // The text is passed as an argument, so a percent sign in a log line is printed,
                // not read as a format.
                ImGui::Text("[%lld] %s", static_cast<long long>(l.frame), l.text.c_str());
                ImGui::PopStyleColor();
            }
            // Follow new lines unless the developer scrolled up to read.
            if (lines.size() != lastLogCount_ && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4.0f)
                ImGui::SetScrollHereY(1.0f);
            lastLogCount_ = lines.size();
            ImGui::EndChild();
        }
        ImGui::End();
    }
}

int DevOverlay::BuildFrame(SpriteBatch& batch, float dt) {
    if (!visible_) {
        // Otherwise the answer from the last visible frame would count again as soon as the
        // overlay is shown.
        wantsPointer_ = false;
        return 0;
    }
    ContextScope scope(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    Vec2 screen = ScreenSize(ctx_);
    io.DisplaySize = {screen.x, screen.y};
    // ImGui needs a positive time step, so a zero or negative one becomes a sixtieth of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    if (auto* in = ctx_.Find<Input>()) {
        Vec2 m = in->MousePosition();
        io.MousePos = {m.x, screen.y - m.y};
        // Down this frame counts as well as held, so a click that begins and ends within one frame
        // still reaches ImGui.
        for (int b = 0; b < 3; ++b)
            io.MouseDown[b] = in->GetMouseButton(b) || in->GetMouseButtonDown(b);
    }
    ImGui::NewFrame();
    DrawWindows();
    ImGui::Render();
    // NewFrame settles this flag, so WantsPointer answers for the last frame built.
    wantsPointer_ = io.WantCaptureMouse;

    int before = batch.QuadCount();
    const ImDrawData* dd = ImGui::GetDrawData();
    for (int n = 0; n < dd->CmdListsCount; ++n) {
        const ImDrawList* list = dd->CmdLists[n];
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            ImVec4 clip = cmd.ClipRect;
            // ImGui gives left, top, right, bottom; the batch takes x, y, width, height from the
            // lower left. On a screen 1920 high, (10, 20, 110, 70) becomes (10, 1850, 100, 50).
            batch.SetClipRect({clip.x, screen.y - clip.w, clip.z - clip.x, clip.w - clip.y});
            const TexturePtr none;
            const TexturePtr& tex =
                cmd.GetTexID() == static_cast<ImTextureID>(fontTexture_.get()) ? fontTexture_ : none;
            auto corner = [&](ImDrawIdx i, Vec2& p, Vec2& uv) {
                const ImDrawVert& v = vtx[cmd.VtxOffset + i];
                p = {v.pos.x, screen.y - v.pos.y};
                uv = {v.uv.x, 1.0f - v.uv.y};
            };
            const ImDrawIdx* t = idx + cmd.IdxOffset;
            for (unsigned int k = 0; k + 2 < cmd.ElemCount; k += 3) {
                // Indices 0 1 2 0 2 3 share their first corner and the diagonal, so they become
                // one quad with corners 0 1 2 3, and k then skips the second triangle.
                Vec2 p[4], uv[4];
                // ImGui's rectangles come as (a, b, c) then (a, c, d): one quad.
                bool pair = k + 5 < cmd.ElemCount && t[k + 3] == t[k] && t[k + 4] == t[k + 2];
                corner(t[k], p[0], uv[0]);
                corner(t[k + 1], p[1], uv[1]);
                corner(t[k + 2], p[2], uv[2]);
                if (pair)
                    corner(t[k + 5], p[3], uv[3]);
                else {
                    // A lone triangle repeats its third corner, which makes the fourth side of the
                    // quad zero length.
                    p[3] = p[2];
                    uv[3] = uv[2];
                }
                // The first vertex's colour stands for the whole quad, so colour gradients come
                // out flat.
                batch.DrawQuad(tex, p, uv, FromImU32(vtx[cmd.VtxOffset + t[k]].col));
                if (pair) k += 3;
            }
        }
    }
    // The last command's clip rectangle would otherwise cut whatever is drawn into the batch next.
    batch.ClearClipRect();
    return batch.QuadCount() - before;
}

} // namespace eng
