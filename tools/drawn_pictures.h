#pragma once
// Procedurally drawn puzzle pictures. Each has colour and detail across the whole picture, so that
// every piece can be told from its neighbours; the seed picks palette and composition.
#include <cstdint>

#include "tools/image_io.h"

enum class DRAWN_KIND {
  Landscape,     // mountains, lake and forest under a clouded sky
  Seascape,      // sunset sea with waves, glitter and boats
  Garden,        // a meadow full of flowers
  Blossom,       // a flower close-up over a garden out of focus
  Fractal,       // Mandelbrot and Julia sets with banded colour
  StainedGlass,  // leaded glass, random or as a rose window
  Kaleidoscope,  // mirrored swirls
  Nebula,        // gas clouds and star fields
  Planets,       // planets with rings over a nebula
  Circles,       // overlapping translucent circles over stripes
  Truchet,       // woven quarter-circle tiles
  Quilt,         // patchwork of fabric triangles
  Mosaic,        // a motif laid in square stones set in mortar
};

IMAGE DrawPicture(DRAWN_KIND kind, int w, int h, uint32_t seed);

// The families, one per drawing module.
IMAGE DrawLandscape(int w, int h, uint32_t seed, bool sea);
IMAGE DrawGarden(int w, int h, uint32_t seed);
IMAGE DrawBlossom(int w, int h, uint32_t seed);
IMAGE DrawFractal(int w, int h, uint32_t seed);
IMAGE DrawNebula(int w, int h, uint32_t seed, bool planets);
IMAGE DrawStainedGlass(int w, int h, uint32_t seed);
IMAGE DrawKaleidoscope(int w, int h, uint32_t seed);
IMAGE DrawCircles(int w, int h, uint32_t seed);
IMAGE DrawTruchet(int w, int h, uint32_t seed);
IMAGE DrawQuilt(int w, int h, uint32_t seed);
IMAGE DrawMosaic(int w, int h, uint32_t seed);
