#pragma once

// The OpenGL ES 3.0 API as the renderer uses it. Everything that calls GL
// includes this header, so a port to another loader changes one place.
#include <GLES3/gl3.h>
