// engine/ui: the table of contents.
//
//   UiSystem.h          the UI's frame piece: canvases in draw order, layout pass, the draw list
//                       for the renderer's 2D pass, raycasts, stock sprites, the default font
//   Canvas.h            screen-space canvas, scale factor from a 1080 × 1920 reference, sorting
//   RectTransform.h     anchors, pivot, anchored position, size delta, offsets; the computed
//                       rect; keeps the Transform on the pivot in screen pixels
//   CanvasGroup.h       alpha, interactable and blocksRaycasts for a subtree, nested
//   Graphic.h           the base of what is drawn: colour, raycast target, geometry
//   Image.h             sprites: simple, nine-sliced, filled (horizontal, vertical, radial)
//   Sprite.h            a texture, the part of it to show and its nine-slice borders
//   UiSprites.h         procedural stock pictures: rounded panel, circle, soft shadow, white
//   Text.h              UTF-8 labels: alignment, wrapping, best fit, shadow or outline
//   Font.h, TextLayout.h  TrueType glyph atlases per pixel size; laying text out in a rect
//   RectMask2D.h        clips a subtree to a rect (and its touches)
//   Slider.h            a value bar with fill and handle, draggable when interactable
//   Button.h            click actions (listeners and content operations), state colours, squash
//   EventSystem.h       pointer routing: enter, exit, down, up, click, drags with a threshold
//   EventHandlers.h     the handler interfaces components implement (IPointerDownHandler ...)
//   PointerEventData.h  what handlers are told
//   EventTrigger.h      per-event action lists on one object
//   GraphicRaycaster.h  makes a canvas touchable; switch it off to freeze its input
//   PagingScrollView.h  horizontal pages that snap, swipe, report the page and go to a page
//   UiTweens.h          fades, colours, slider values and anchored x on the tween module
//   UiMeshBuilder.h     graphics' geometry to screen quads, with mask clipping
//   UiTypes.h           UiRect, alignment enums, polygon vertices
//   UiRegistry.h        registers the UI components for content files
//
// Kept apart (not included here): DevOverlay.h, the Dear ImGui developer panel and log console,
// linked only by builds with a window (target eng_ui_overlay).
//
// Units: UI units are canvas pixels of the reference resolution; screen pixels are UI units times
// Canvas::ScaleFactor(), lower-left origin, the space of Input's touch and mouse positions.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
