// engine/core content layer: the table of contents.
//
//   ContentServices.h    AddContentServices: registry, resources, assets and scenes in one call
//   ComponentRegistry.h  component, data and record types with their fields and operations
//   FieldTraits.h        the field kinds and how a module adds one
//   TypeInfo.h           what the registry knows about one type
//   Resources.h          the content folder, templates by path, LoadAllTemplatesWith, layer names
//   Template.h           parsed templates and scenes; making fresh copies; the JSON forms
//   SceneManager.h       scenes by name, now or across frames with held activation
//   Assets.h             named assets: materials, curves, data assets, loaders for other kinds
//   AnimationCurve.h     response curves (Hermite keyframes)
//   DataAsset.h          the base of JSON-backed data assets
//   TemplateRef.h        a field naming a template   TransformRef.h  a weak transform reference
//   OperationRef.h       a field binding a call to a registered operation (UI)
//   ContentWriter.h      a live tree back to template JSON
//   ContentError.h       what went wrong, where      Result.h        a value or a ContentError
//   ContentLimits.h      how deep and how big content may get (depth, counts, file size)
//   FieldReader.h, FieldWriter.h, FieldBinding.h, TemplateParser.h, ContentJson.h: the plumbing
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentServices.h"
#include "engine/core/ContentWriter.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/OperationRef.h"
#include "engine/core/Resources.h"
#include "engine/core/Result.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/TransformRef.h"
