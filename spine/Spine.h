// Skeletal animation in the Spine format, drawn through the engine.
//
// What it is for: loading Spine texture atlases (Atlas) and skeleton JSON files (SkeletonJson ->
// SkeletonData), posing instances of them (Skeleton), playing, queueing and cross-fading their
// animations with listener events (AnimationState), and showing them in the scene graph
// (SkeletonNode, drawn by SkeletonDrawer as batched textured quads). tools/Preview renders a pose to
// a PNG for content checks.
//
// Depends on: engine/base (Ref, geometry, log), engine/platform (file reads), engine/render
// (Texture2D, TextureCache, Renderer), engine/scene (Node). The JSON reader is its own (Json.h).
//
// Limits: region attachments only (meshes, bounding boxes, paths, points, clipping are skipped with a
// log line), no IK / transform / path constraints, no deform timelines; 4.x curve arrays keep the
// first value's curve for every value of a key. Atlases and nodes are main-thread objects; a
// skeleton file may be parsed on a worker thread once its atlas is loaded (the reader touches no
// engine state).
#pragma once

#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/AtlasTextureLoader.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/SkeletonNode.h"
