#pragma once
// Shrinking an image by area: each pixel of the smaller image is the mean of the part of the larger one it
// covers, weighted by alpha so that transparent pixels lend no colour to an edge, and mixed as light mixes
// (in linear light, not in the stored sRGB values). The renderer's bilinear filter takes four texels per
// pixel and skips the rest once an image is drawn below half its size, which leaves thin edges jagged.
#include "engine/image_decode.h"

// The image shrunk to width x height (each at least 1 and at most the image's own); an empty image when the
// sizes do not fit.
DECODED_IMAGE ShrinkByArea(const DECODED_IMAGE& image, int width, int height);
