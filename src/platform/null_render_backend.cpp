#include "platform/null_render_backend.hpp"

// Everything is inline; this unit keeps the header compiled on its own.
