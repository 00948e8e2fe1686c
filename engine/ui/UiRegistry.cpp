/*
 * Fills the component registry with the names that content files use for the UI's enums, records
 * and components, and gives the assets service a way to load fonts. Each chained call pairs a
 * string with a pointer to a member, so content reaches fields and methods by name. Enums and
 * records are registered ahead of the components.
 */
#include "engine/ui/UiRegistry.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UI.h"

#include <string>

namespace eng {

// The strings are the content format. Renaming a C++ member breaks the build here, where it is
// easily mended, but changing a string breaks the content files that use it.
void RegisterUiComponents(ComponentRegistry& reg) {
    reg.RegisterEnum<HAlign>("HAlign",
                             {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
    reg.RegisterEnum<VAlign>("VAlign",
                             {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
    // Nested C++ types get a flat name of their own, here ImageType for Image::Type; TextEffect
    // and SliderDirection are formed the same way.
    reg.RegisterEnum<Image::Type>(
        "ImageType",
        {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}});
    reg.RegisterEnum<Image::FillMethod>("FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                       {"Vertical", Image::FillMethod::Vertical},
                                                       {"Radial360", Image::FillMethod::Radial360}});
    reg.RegisterEnum<Image::FillOrigin>("FillOrigin", {{"Left", Image::FillOrigin::Left},
                                                       {"Right", Image::FillOrigin::Right},
                                                       {"Bottom", Image::FillOrigin::Bottom},
                                                       {"Top", Image::FillOrigin::Top}});
    reg.RegisterEnum<Text::Effect>(
        "TextEffect",
        {{"None", Text::Effect::None}, {"Shadow", Text::Effect::Shadow}, {"Outline", Text::Effect::Outline}});
    reg.RegisterEnum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                            {"RightToLeft", Slider::Direction::RightToLeft},
                                                            {"BottomToTop", Slider::Direction::BottomToTop},
                                                            {"TopToBottom", Slider::Direction::TopToBottom}});
    // The values for the event field of EventTriggerEntry below, which picks the pointer event an
    // entry answers.
    reg.RegisterEnum<PointerEvent>("PointerEvent",
                                   {{"Enter", PointerEvent::Enter},
                                    {"Exit", PointerEvent::Exit},
                                    {"Down", PointerEvent::Down},
                                    {"Up", PointerEvent::Up},
                                    {"Click", PointerEvent::Click},
                                    {"InitializePotentialDrag", PointerEvent::InitializePotentialDrag},
                                    {"BeginDrag", PointerEvent::BeginDrag},
                                    {"Drag", PointerEvent::Drag},
                                    {"EndDrag", PointerEvent::EndDrag}});
    reg.RegisterRecord<UiRect>("UiRect")
        .Field("x", &UiRect::x)
        .Field("y", &UiRect::y)
        .Field("w", &UiRect::w)
        .Field("h", &UiRect::h);
    // A sprite is a plain value rather than a component: a texture with its part and borders, as
    // held by Image's sprite field.
    reg.RegisterRecord<Sprite>("Sprite")
        .Field("texture", &Sprite::texture)
        .Field("rect", &Sprite::rect)
        .Field("border", &Sprite::border);
    // One entry pairs an event with the operations to run for it; EventTrigger holds a list of
    // these in entries.
    reg.RegisterRecord<EventTrigger::Entry>("EventTriggerEntry")
        .Field("event", &EventTrigger::Entry::event)
        .Field("operations", &EventTrigger::Entry::operations);

    // Just the authored inputs are listed. The computed rect follows from them at layout, so it is
    // not offered to content.
    reg.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // UiSystem reads sortOrder each time it collects the canvases: lower values draw first, so
    // higher ones lie on top and are hit first by raycasts.
    reg.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
    // This and RectMask2D have no fields: being there is the whole setting, which UiSystem keeps
    // as one bool per object. The raycaster counts on the root canvas's own object.
    reg.Register<GraphicRaycaster>("GraphicRaycaster");
    reg.Register<RectMask2D>("RectMask2D");
    // Down the tree alpha multiplies and blocksRaycasts combines by logical and;
    // ignoreParentGroups makes both start afresh from this group's own values.
    reg.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // The base of Image and Text, registered by itself so that Inherits<Graphic>() can give them
    // color and raycastTarget without listing those twice.
    reg.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // borderScale changes the size at which a nine-sliced sprite's corners are drawn, so one stock
    // panel can serve several corner sizes.
    reg.Register<Image>("Image")
        .Inherits<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("borderScale", &Image::borderScale)
        .Operation("SetNativeSize", &Image::SetNativeSize);
    // Range applies to the field named just before it, so the two must stay together: 0 to 1024
    // for fontSize here, and again for minFontSize further down.
    reg.Register<Text>("Text")
        .Inherits<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Range(0, 1024)
        .Field("hAlign", &Text::hAlign)
        .Field("vAlign", &Text::vAlign)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Range(0, 1024)
        .Field("effect", &Text::effect)
        .Field("effectColor", &Text::effectColor)
        .Field("effectDistance", &Text::effectDistance);
    // A button stands on both sides of an operation: onClick holds what it runs, and Click lets
    // other content press it by name.
    reg.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("fadeDuration", &Button::fadeDuration)
        .Field("pressedScale", &Button::pressedScale)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
    reg.Register<EventTrigger>("EventTrigger").Field("entries", &EventTrigger::entries);
    // Content hears from a slider through onValueChanged; there is no operation here for it to
    // call.
    reg.Register<Slider>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("onValueChanged", &Slider::onValueChanged);
    // The operation names drop the suffix of the methods they bind: GoToPage in content runs
    // GoToPageAnimated, so page changes asked for by content are the animated ones.
    reg.Register<PagingScrollView>("PagingScrollView")
        .Field("content", &PagingScrollView::content)
        .Field("pageWidth", &PagingScrollView::pageWidth)
        .Field("layoutPages", &PagingScrollView::layoutPages)
        .Field("swipeVelocity", &PagingScrollView::swipeVelocity)
        .Field("snapDuration", &PagingScrollView::snapDuration)
        .Field("edgeResistance", &PagingScrollView::edgeResistance)
        .Field("onPageChanged", &PagingScrollView::onPageChanged)
        .Operation("GoToPage", &PagingScrollView::GoToPageAnimated)
        .Operation("NextPage", &PagingScrollView::NextPageAnimated)
        .Operation("PreviousPage", &PagingScrollView::PreviousPageAnimated);
}

// The loader captures assets by reference and is handed to that same object, so it must not be
// called once assets is gone.
void InstallFontLoader(Assets& assets) {
    assets.SetLoader<Font>(
        [&assets](std::string_view name) -> Result<std::shared_ptr<Font>> {
            // A name that yields no path ends here with FilePath's own error, before any font file
            // is opened.
            auto path = assets.FilePath(name);
            if (!path) return path.Error();
            std::string error;
            // Failure comes back as a null pointer with the reason in error; the check below turns
            // the pair into the error side of the Result.
            FontPtr f = Font::LoadFile(path->string(), &error);
            // generic_string writes forward slashes on every platform, so the reported path looks
            // the same everywhere.
            if (!f) return ContentError{path->generic_string(), "", "", error};
            return f;
        },
        "font");
}

} // namespace eng
