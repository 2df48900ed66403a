#include "capture/devices/graphics_capture_device.h"

#include <algorithm>
#include <new>

#include "capture/devices/capture_state.h"
#include "capture/devices/colour_over_white.h"
#include "capture/devices/derived_device.h"
#include "capture/devices/glyph_clip_notes.h"
#include "capture/devices/glyph_placement.h"
#include "capture/devices/pixel_cover.h"
#include "capture/devices/replay.h"
#include "capture/devices/text_bounds.h"

namespace capture {
namespace {

struct OpenTile {
  // CaptureSwitch when the tile began; each open tile keeps its own, so a
  // tile inside a tile restores what its own begin found.
  int SavedCaptureSwitch;
  fz_irect paintedArea;  // the tile's area on the device, cut to the clip
};

// The C++ side of the wrapper. Its operations are noexcept and report
// running out of memory as false; the engine calls stay in the callbacks.
struct CaptureSession {
  fz_device* target = nullptr;
  // Whether the target paints into a bitmap; without one it does nothing.
  bool paints = true;
  // Only paints: the calls reach the target as in a capture, and nothing is
  // captured or noted (the capture render of part of a page already
  // captured).
  bool paintOnly = false;
  fz_irect pixmapBox = {0, 0, 0, 0};
  PathCaptureList* paths = nullptr;
  std::vector<CapturedRegion>* regions = nullptr;
  fz_path* emptyPath = nullptr;
  // The colour of the path painted before, for the next.
  LastColourOverWhite pathColour;
  std::vector<PathItem> items;
  std::vector<OpenTile> tiles;
  // Luminosity flag of each soft mask whose content is being defined.
  std::vector<int> maskDefinitions;

  bool CaptureFill(fz_context* ctx, const fz_path* path, fz_matrix ctm,
                   const PaintedPath& painted) noexcept {
    if (!ReadPathItems(ctx, path, items)) return false;
    try {
      paths->CaptureFill(items, ctm, painted);
      return true;
    } catch (...) {
      return false;
    }
  }

  bool CaptureStroke(fz_context* ctx, const fz_path* path, fz_matrix ctm, const PaintedPath& painted,
                     float lineWidth, int dashClass) noexcept {
    if (!ReadPathItems(ctx, path, items)) return false;
    try {
      paths->CaptureStroke(items, ctm, painted, lineWidth, dashClass);
      return true;
    } catch (...) {
      return false;
    }
  }

  // A region over the device-pixel box (x0, y0, x1, y1) with the given
  // size; its box also joins the covering rectangles.
  bool RecordRegion(int x0, int y0, int x1, int y1, float width, float height, int masked) noexcept {
    try {
      CaptureState& state = GlobalCaptureState();
      const double s = 72.0 / state.RenderResolution;
      CapturedRegion region;
      region.box = {TruncateToInt(x0 * s), TruncateToInt(y0 * s), TruncateToInt(x1 * s + 1),
                    TruncateToInt(y1 * s + 1)};
      region.width = width;
      region.height = height;
      region.drawingNumber = state.CurrentDrawingNumber;
      region.replayIndex = state.ReplayIndex;
      region.masked = masked;
      regions->push_back(region);
      state.coveringRects.AddCoveringRect(region.box.x0, region.box.y0, region.box.x1, region.box.y1);
      return true;
    } catch (...) {
      return false;
    }
  }

  bool NoteGlyph(int glyphItemIndex) noexcept {
    try {
      NoteHiddenGlyph(glyphItemIndex);
      return true;
    } catch (...) {
      return false;
    }
  }

  template <typename T>
  static bool Push(std::vector<T>& stack, T value) noexcept {
    try {
      stack.push_back(value);
      return true;
    } catch (...) {
      return false;
    }
  }

  // Painting goes into an alpha-only mask: nothing there is an image area.
  bool InAlphaMaskDefinition() const {
    return !maskDefinitions.empty() && maskDefinitions.back() == 0;
  }
};

struct PathCaptureDevice {
  fz_device super;
  CaptureSession* session;
};

CaptureSession& SessionOf(fz_device* dev) { return *reinterpret_cast<PathCaptureDevice*>(dev)->session; }

// The device a call is passed on to; null for a capture without a bitmap,
// whose target has no callbacks and would do nothing with the call (a
// tile it is given asks for its content: fz_begin_tile_id answers 0).
fz_device* TargetOf(fz_device* dev) {
  const CaptureSession& session = SessionOf(dev);
  return session.paints ? session.target : nullptr;
}

[[noreturn]] void OutOfMemory(fz_context* ctx) {
  fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing the page's graphics");
}

bool Capturing() { return GlobalCaptureState().CaptureSwitch <= 0; }

// Whether what reached the target is to be captured: capturing, in a
// render that is not only painting.
bool CapturesFromCall(fz_device* dev) { return Capturing() && !SessionOf(dev).paintOnly; }

float PointsPerPixel() { return 72.0f / GlobalCaptureState().RenderResolution; }

// The current clip box on the device: the wrapper's scissor (kept by the
// engine's device calls) cut to the pixmap.
fz_irect ClipBox(fz_context* ctx, fz_device* dev) {
  return MeetPixels(PixelsCovering(fz_device_current_scissor(ctx, dev)), SessionOf(dev).pixmapBox);
}

fz_irect RasterBox(fz_context* ctx, fz_device* dev, fz_rect bounds) {
  return MeetPixels(PixelsCovering(bounds), ClipBox(ctx, dev));
}

int IntWidth(fz_irect box) { return std::max(0, box.x1 - box.x0); }
int IntHeight(fz_irect box) { return std::max(0, box.y1 - box.y0); }

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params) {
  if (fz_device* target = TargetOf(dev))
    fz_fill_path(ctx, target, path, evenOdd, ctm, colorspace, color, alpha, params);
  if (!CapturesFromCall(dev)) return;
  PaintedPath painted;
  painted.rasterBox = RasterBox(ctx, dev, fz_bound_path(ctx, path, nullptr, ctm));
  if (fz_is_empty_irect(painted.rasterBox)) return;
  painted.clipDepth = dev->container_len;
  painted.pointsPerPixel = PointsPerPixel();
  SessionOf(dev).pathColour.Convert(ctx, colorspace, color, alpha, params, painted.rgb);
  if (!SessionOf(dev).CaptureFill(ctx, path, ctm, painted)) OutOfMemory(ctx);
}

void StrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* colorspace, const float* color, float alpha,
                fz_color_params params) {
  if (fz_device* target = TargetOf(dev))
    fz_stroke_path(ctx, target, path, stroke, ctm, colorspace, color, alpha, params);
  if (!CapturesFromCall(dev)) return;
  // The box of the stroke as the draw device paints it (hairlines one
  // pixel wide).
  fz_stroke_state asPainted = *stroke;
  asPainted.linewidth = PaintedLineWidth(stroke->linewidth, ctm);
  PaintedPath painted;
  painted.rasterBox = RasterBox(
      ctx, dev, fz_adjust_rect_for_stroke(ctx, fz_bound_path(ctx, path, nullptr, ctm), &asPainted, ctm));
  if (fz_is_empty_irect(painted.rasterBox)) return;
  painted.clipDepth = dev->container_len;
  painted.pointsPerPixel = PointsPerPixel();
  SessionOf(dev).pathColour.Convert(ctx, colorspace, color, alpha, params, painted.rgb);
  const int dashClass =
      stroke->dash_len > 0 ? DashClass(stroke->dash_list, std::min(stroke->dash_len, 32), ctm) : 0;
  if (!SessionOf(dev).CaptureStroke(ctx, path, ctm, painted, asPainted.linewidth, dashClass))
    OutOfMemory(ctx);
}

void ClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_rect scissor) {
  if (fz_device* target = TargetOf(dev))
    fz_clip_path(ctx, target, path, evenOdd, ctm, scissor);
}

void ClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  if (fz_device* target = TargetOf(dev))
    fz_clip_stroke_path(ctx, target, path, stroke, ctm, scissor);
}

// Whether a glyph's box {x0, y0, x1, y1} lies inside the clip, given as
// {x0, y0, -x1, -y1}, and spans at least a pixel both ways: its mask (the
// box covered by whole pixels) then lies inside the clip and is not empty,
// so the clip cuts nothing of it.
bool WhollyInside(__m128 glyph, __m128 clip) {
  const __m128 within = _mm_cmpge_ps(HullLanes(glyph), clip);
  const __m128 size = _mm_sub_ps(_mm_movehl_ps(glyph, glyph), glyph);  // {x1 - x0, y1 - y0, ...}
  const __m128 spans = _mm_cmpge_ps(size, _mm_set1_ps(1));
  return _mm_movemask_ps(within) == 0xF && (_mm_movemask_ps(spans) & 3) == 3;
}

// Notes every glyph of the text node that the clip cuts by more than 30% of
// its width or 40% of its height, under its item index over the whole node.
void NoteClippedGlyphsOrFail(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                             fz_irect clip) {
  const __m128 clipLanes =
      HullLanes(_mm_setr_ps(static_cast<float>(clip.x0), static_cast<float>(clip.y0),
                            static_cast<float>(clip.x1), static_cast<float>(clip.y1)));
  int spanBase = 0;  // the index of the span's first item over the whole node
  for (const fz_text_span* span = text->head; span; span = span->next) {
    VisitGlyphBoxes(ctx, *span, ctm,
                    [&](int i, const fz_text_item&, fz_point, __m128 glyphLanes, bool) {
                      if (WhollyInside(glyphLanes, clipLanes)) [[likely]] return;
                      const fz_irect mask = PixelsCovering(RectOfLanes(glyphLanes));
                      const fz_irect visible = MeetPixels(mask, clip);
                      if (IsGlyphMostlyClipped(IntWidth(mask), IntHeight(mask), IntWidth(visible),
                                               IntHeight(visible)) &&
                          !SessionOf(dev).NoteGlyph(spanBase + i))
                        OutOfMemory(ctx);
                    });
    spanBase += span->len;
  }
}

// A glyph whose outline cannot be read (a broken Type 3 glyph) leaves the
// rest of the node's glyphs unnoted, with a warning; the page goes on.
// A text whose glyph extent lies inside the clip has no glyph to note (the
// common case): it is decided before the guarded glyph by glyph check.
void NoteClippedGlyphs(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  const CaptureState& state = GlobalCaptureState();
  if (state.CaptureSwitch != 0 || SessionOf(dev).paintOnly) return;
  const fz_irect clip = ClipBox(ctx, dev);
  if (GlyphsInside(state.DispatchedGlyphExtent, clip)) return;
  fz_try(ctx) { NoteClippedGlyphsOrFail(ctx, dev, text, ctm, clip); }
  fz_catch(ctx) {
    if (fz_caught(ctx) == FZ_ERROR_MEMORY) fz_rethrow(ctx);
    fz_warn(ctx, "cannot bound the glyphs of a text: %s", fz_caught_message(ctx));
  }
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params) {
  if (!Capturing()) {
    if (fz_device* target = TargetOf(dev))
      fz_fill_text(ctx, target, text, ctm, colorspace, color, alpha, params);
    return;
  }
  NoteClippedGlyphs(ctx, dev, text, ctm);
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* colorspace, const float* color, float alpha,
                fz_color_params params) {
  if (!Capturing()) {
    if (fz_device* target = TargetOf(dev))
      fz_stroke_text(ctx, target, text, stroke, ctm, colorspace, color, alpha, params);
    return;
  }
  NoteClippedGlyphs(ctx, dev, text, ctm);
}

// While capturing, a text clip is passed on as a clip by an empty path: the
// clip stack stays balanced and no glyph is painted into the mask.
void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  if (!Capturing()) {
    if (fz_device* target = TargetOf(dev))
      fz_clip_text(ctx, target, text, ctm, scissor);
    return;
  }
  NoteClippedGlyphs(ctx, dev, text, ctm);
  if (fz_device* target = TargetOf(dev))
    fz_clip_path(ctx, target, SessionOf(dev).emptyPath, 0, ctm, scissor);
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  if (!Capturing()) {
    if (fz_device* target = TargetOf(dev))
      fz_clip_stroke_text(ctx, target, text, stroke, ctm, scissor);
    return;
  }
  NoteClippedGlyphs(ctx, dev, text, ctm);
  if (fz_device* target = TargetOf(dev))
    fz_clip_path(ctx, target, SessionOf(dev).emptyPath, 0, ctm, scissor);
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  if (fz_device* target = TargetOf(dev))
    fz_ignore_text(ctx, target, text, ctm);
}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params) {
  if (fz_device* target = TargetOf(dev))
    fz_fill_shade(ctx, target, shade, ctm, alpha, params);
  if (!CapturesFromCall(dev)) return;
  const fz_irect box = RasterBox(ctx, dev, fz_bound_shade(ctx, shade, ctm));
  if (fz_is_empty_irect(box)) return;
  CaptureSession& session = SessionOf(dev);
  if (session.InAlphaMaskDefinition()) {
    fz_warn(ctx, "cannot render shading directly to an alpha mask");
    return;
  }
  if (!session.RecordRegion(box.x0, box.y0, box.x1, box.y1, static_cast<float>(box.x1 - box.x0),
                            static_cast<float>(box.y1 - box.y0), 1))
    OutOfMemory(ctx);
}

// Whether the image's pixels can be read, as painting it would read them:
// decoded at the smallest size the image allows (the engine keeps the
// result). An image that cannot be decoded is skipped with a warning, as
// is one that needs more memory than the engine may take (a hostile size).
bool ImageDecodes(fz_context* ctx, fz_image* image) {
  fz_pixmap* pixels = nullptr;
  bool decodes = true;
  fz_var(pixels);
  fz_var(decodes);
  fz_try(ctx) {
    int width = 1;
    int height = 1;
    pixels = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, &width, &height);
  }
  fz_always(ctx) { fz_drop_pixmap(ctx, pixels); }
  fz_catch(ctx) {
    fz_warn(ctx, "cannot draw an image: %s", fz_caught_message(ctx));
    decodes = false;
  }
  return decodes;
}

// Paints an image through the draw device; an image that cannot be decoded
// or painted (memory included) is skipped with a warning (false), as it
// leaves no area.
// Without a bitmap nothing is painted, but an image that would not paint
// still leaves no area.
bool PaintImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params,
                bool mask) {
  if (!SessionOf(dev).paints) return !Capturing() || ImageDecodes(ctx, image);
  bool painted = true;
  fz_var(painted);
  fz_try(ctx) {
    if (mask)
      fz_fill_image_mask(ctx, SessionOf(dev).target, image, ctm, colorspace, color, alpha, params);
    else
      fz_fill_image(ctx, SessionOf(dev).target, image, ctm, alpha, params);
  }
  fz_catch(ctx) {
    fz_warn(ctx, "cannot draw an image: %s", fz_caught_message(ctx));
    painted = false;
  }
  return painted;
}

// The image's area on the device cut to the clip; no region when it is
// below 1.1 pixels both ways.
void RecordImageRegion(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm) {
  CaptureSession& session = SessionOf(dev);
  if (image->w == 0 || image->h == 0) return;
  if (session.InAlphaMaskDefinition()) {
    fz_warn(ctx, "cannot render image directly to an alpha mask");
    return;
  }
  fz_irect box = RasterBox(ctx, dev, fz_transform_rect(fz_unit_rect, ctm));
  if (fz_is_empty_irect(box)) box = {0, 0, 0, 0};
  const int x0 = std::max(0, std::min(box.x0, box.x1));
  const int y0 = std::max(0, std::min(box.y0, box.y1));
  const int x1 = std::max(box.x0, box.x1);
  const int y1 = std::max(box.y0, box.y1);
  const float width = static_cast<float>(x1 - x0);
  const float height = static_cast<float>(y1 - y0);
  if (width < 1.1f && height < 1.1f) return;
  if (!session.RecordRegion(x0, y0, x1, y1, width, height, dev->container_len > 0 ? 1 : 0))
    OutOfMemory(ctx);
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params) {
  if (PaintImage(ctx, dev, image, ctm, nullptr, nullptr, alpha, params, false) && CapturesFromCall(dev))
    RecordImageRegion(ctx, dev, image, ctm);
}

void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* colorspace, const float* color, float alpha,
                   fz_color_params params) {
  if (PaintImage(ctx, dev, image, ctm, colorspace, color, alpha, params, true) && CapturesFromCall(dev))
    RecordImageRegion(ctx, dev, image, ctm);
}

void ClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  if (fz_device* target = TargetOf(dev))
    fz_clip_image_mask(ctx, target, image, ctm, scissor);
}

void PopClip(fz_context* ctx, fz_device* dev) {
  if (fz_device* target = TargetOf(dev))
    fz_pop_clip(ctx, target);
}

void BeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity,
               fz_colorspace* colorspace, const float* backdrop, fz_color_params params) {
  if (!CaptureSession::Push(SessionOf(dev).maskDefinitions, luminosity)) OutOfMemory(ctx);
  if (fz_device* target = TargetOf(dev))
    fz_begin_mask(ctx, target, area, luminosity, colorspace, backdrop, params);
}

void EndMask(fz_context* ctx, fz_device* dev) {
  std::vector<int>& definitions = SessionOf(dev).maskDefinitions;
  if (!definitions.empty()) definitions.pop_back();
  if (fz_device* target = TargetOf(dev))
    fz_end_mask(ctx, target);
}

void BeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* colorspace,
                int isolated, int knockout, int blendmode, float alpha) {
  if (fz_device* target = TargetOf(dev))
    fz_begin_group(ctx, target, area, colorspace, isolated, knockout, blendmode, alpha);
}

void EndGroup(fz_context* ctx, fz_device* dev) {
  if (fz_device* target = TargetOf(dev))
    fz_end_group(ctx, target);
}

// Capture is off inside a tile; the switch found at its begin comes back at
// its end, so tiles inside tiles restore what their own begin found.
int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
              fz_matrix ctm, int) {
  CaptureState& state = GlobalCaptureState();
  // The clip outside the tile: the engine has already pushed the tile.
  const fz_rect outside =
      dev->container_len >= 2 ? dev->container[dev->container_len - 2].scissor : fz_infinite_rect;
  const fz_irect clip =
      fz_intersect_irect(fz_irect_from_rect(outside), SessionOf(dev).pixmapBox);
  const OpenTile tile = {state.CaptureSwitch,
                         fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(area, ctm)), clip)};
  if (!CaptureSession::Push(SessionOf(dev).tiles, tile)) OutOfMemory(ctx);
  state.CaptureSwitch = 1;
  fz_device* target = TargetOf(dev);
  return target ? fz_begin_tile_id(ctx, target, area, view, xstep, ystep, ctm, 0) : 0;
}

void EndTile(fz_context* ctx, fz_device* dev) {
  if (fz_device* target = TargetOf(dev))
    fz_end_tile(ctx, target);
  CaptureSession& session = SessionOf(dev);
  if (session.tiles.empty()) {
    fz_warn(ctx, "Unexpected end_tile");
    return;
  }
  const OpenTile tile = session.tiles.back();
  session.tiles.pop_back();
  GlobalCaptureState().CaptureSwitch = tile.SavedCaptureSwitch;
  const fz_irect& box = tile.paintedArea;
  if (tile.SavedCaptureSwitch <= 0 && !session.paintOnly && !fz_is_empty_irect(box) &&
      !session.RecordRegion(box.x0, box.y0, box.x1, box.y1, static_cast<float>(box.x1 - box.x0),
                            static_cast<float>(box.y1 - box.y0), 1))
    OutOfMemory(ctx);
}

void RenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
  if (fz_device* target = TargetOf(dev))
    fz_render_flags(ctx, target, set, clear);
}

void SetDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* defaults) {
  if (fz_device* target = TargetOf(dev))
    fz_set_default_colorspaces(ctx, target, defaults);
}

void BeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
  if (fz_device* target = TargetOf(dev))
    fz_begin_layer(ctx, target, name);
}

void EndLayer(fz_context* ctx, fz_device* dev) {
  if (fz_device* target = TargetOf(dev))
    fz_end_layer(ctx, target);
}

void DropDevice(fz_context* ctx, fz_device* dev) {
  CaptureSession* session = reinterpret_cast<PathCaptureDevice*>(dev)->session;
  fz_drop_path(ctx, session->emptyPath);
  session->pathColour.Release(ctx);
  delete session;
}

}  // namespace

fz_device* NewGraphicsCaptureDevice(fz_context* ctx, fz_device* target, bool paints,
                                    fz_irect pixmapBox, PathCaptureList& paths,
                                    std::vector<CapturedRegion>& regions) {
  PathCaptureDevice* dev =
      NewSessionDevice<PathCaptureDevice>(ctx, new (std::nothrow) CaptureSession);
  dev->super.drop_device = DropDevice;
  CaptureSession* session = dev->session;
  session->target = target;
  session->paints = paints;
  session->pixmapBox = pixmapBox;
  session->paths = &paths;
  session->regions = &regions;
  fz_try(ctx) { session->emptyPath = fz_new_path(ctx); }
  fz_catch(ctx) {
    fz_drop_device(ctx, &dev->super);
    fz_rethrow(ctx);
  }
  dev->super.fill_path = FillPath;
  dev->super.stroke_path = StrokePath;
  dev->super.clip_path = ClipPath;
  dev->super.clip_stroke_path = ClipStrokePath;
  dev->super.fill_text = FillText;
  dev->super.stroke_text = StrokeText;
  dev->super.clip_text = ClipText;
  dev->super.clip_stroke_text = ClipStrokeText;
  dev->super.ignore_text = IgnoreText;
  dev->super.fill_shade = FillShade;
  dev->super.fill_image = FillImage;
  dev->super.fill_image_mask = FillImageMask;
  dev->super.clip_image_mask = ClipImageMask;
  dev->super.pop_clip = PopClip;
  dev->super.begin_mask = BeginMask;
  dev->super.end_mask = EndMask;
  dev->super.begin_group = BeginGroup;
  dev->super.end_group = EndGroup;
  dev->super.begin_tile = BeginTile;
  dev->super.end_tile = EndTile;
  dev->super.render_flags = RenderFlags;
  dev->super.set_default_colorspaces = SetDefaultColorspaces;
  dev->super.begin_layer = BeginLayer;
  dev->super.end_layer = EndLayer;
  return &dev->super;
}

fz_irect CapturePixelBox(fz_rect bounds, float resolution) {
  const float scale = resolution / 72;
  return fz_round_rect(fz_transform_rect(bounds, fz_scale(scale, scale)));
}

bool BeginCaptureRender(fz_rect bounds, fz_irect& box, std::string& error) {
  CaptureState& state = GlobalCaptureState();
  const float resolution = state.RenderResolution;
  box = CapturePixelBox(bounds, resolution);
  const double pixels = (static_cast<double>(box.x1) - box.x0) * (static_cast<double>(box.y1) - box.y0);
  if (!(resolution > 0) || pixels > kMaxCapturePixels) {
    error = "the page is too large to capture";
    return false;
  }
  if (state.CaptureSwitch <= 0) {
    state.coveringRects.Clear();
    state.hiddenGlyphs.Clear();
  }
  return true;
}

bool PaintsTiles(const RecordedPage& recording) {
  for (const RecordedNode& node : recording.nodes()) {
    if (node.command == NodeCommand::BeginTile) return true;
  }
  return false;
}

bool PaintsImageRegion(NodeCommand command) {
  switch (command) {
    case NodeCommand::FillImage:
    case NodeCommand::FillImageMask:
    case NodeCommand::FillShade:
    case NodeCommand::BeginTile:
      return true;
    default:
      return false;
  }
}

bool PaintsImageRegions(const RecordedPage& recording) {
  for (const RecordedNode& node : recording.nodes()) {
    if (PaintsImageRegion(node.command)) return true;
  }
  return false;
}

namespace {

// Replays the recording through the capture wrapper over the page's pixel
// box `box`: into a draw device on a new white pixmap of `area` when
// `pixmap` is given (else into a device that does nothing), capturing into
// `paths` and `regions` unless `paintOnly`.
bool ReplayThroughCaptureDevice(fz_context* ctx, const RecordedPage& recording, fz_irect box,
                                fz_irect area, bool paintOnly, PathCaptureList& captured,
                                std::vector<CapturedRegion>& regions, fz_pixmap** pixmapOut,
                                std::string& error) {
  const float resolution = GlobalCaptureState().RenderResolution;
  const int captureSwitch = GlobalCaptureState().CaptureSwitch;
  const bool paints = pixmapOut != nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_device* target = nullptr;
  fz_device* dev = nullptr;
  bool failed = false;
  fz_var(pixmap);
  fz_var(target);
  fz_var(dev);
  fz_var(failed);
  fz_try(ctx) {
    if (paints) {
      pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), area, nullptr, 1);
      fz_clear_pixmap_with_value(ctx, pixmap, 255);
      target = fz_new_draw_device(ctx, fz_identity, pixmap);
    } else {
      // A device without callbacks: every call reaches it and does nothing.
      target = fz_new_device_of_size(ctx, sizeof(fz_device));
    }
    dev = NewGraphicsCaptureDevice(ctx, target, paints, box, captured, regions);
    reinterpret_cast<PathCaptureDevice*>(dev)->session->paintOnly = paintOnly;
    ReplayRecordedPage(ctx, recording, dev, fz_scale(resolution / 72, resolution / 72), box);
    fz_close_device(ctx, dev);
    fz_close_device(ctx, target);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_device(ctx, target);
  }
  fz_catch(ctx) { failed = true; }
  if (failed) {
    error = fz_caught_message(ctx);
    GlobalCaptureState().CaptureSwitch = captureSwitch;  // an error inside a tile left it off
    fz_drop_pixmap(ctx, pixmap);
    regions.clear();
    return false;
  }
  if (paints) *pixmapOut = pixmap;
  return true;
}

}  // namespace

bool CaptureGraphics(fz_context* ctx, const RecordedPage& recording, fz_rect bounds,
                     std::vector<CapturedPath>& paths, std::vector<CapturedRegion>& regions,
                     fz_pixmap** bitmap, std::string& error) {
  if (bitmap != nullptr) *bitmap = nullptr;
  paths.clear();
  regions.clear();
  fz_irect box;
  if (!BeginCaptureRender(bounds, box, error)) return false;
  PathCaptureList captured;
  if (!ReplayThroughCaptureDevice(ctx, recording, box, box, false, captured, regions, bitmap, error))
    return false;
  paths = captured.TakePaths();
  return true;
}

fz_pixmap* PaintCaptureArea(fz_context* ctx, const RecordedPage& recording, fz_rect bounds,
                            float resolution, fz_irect area, std::string& error) {
  CaptureState& state = GlobalCaptureState();
  const fz_irect box = CapturePixelBox(bounds, resolution);
  area = fz_intersect_irect(fz_translate_irect(area, box.x0, box.y0), box);
  if (fz_is_empty_irect(area)) {
    error = "no part of the page to paint";
    return nullptr;
  }
  // The engine lays a tiled pattern's cells from where the painted area
  // starts, to the pixel: only the whole page paints them as it does.
  if (PaintsTiles(recording)) area = box;
  const int captureSwitch = state.CaptureSwitch;
  const float renderResolution = state.RenderResolution;
  state.CaptureSwitch = 0;  // text and tiles reach the target as while capturing
  state.RenderResolution = resolution;
  PathCaptureList unused;
  std::vector<CapturedRegion> noRegions;
  fz_pixmap* pixmap = nullptr;
  const bool painted =
      ReplayThroughCaptureDevice(ctx, recording, box, area, true, unused, noRegions, &pixmap, error);
  state.CaptureSwitch = captureSwitch;
  state.RenderResolution = renderResolution;
  return painted ? pixmap : nullptr;
}

}  // namespace capture
