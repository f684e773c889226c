/*
 * Holds one picture in a static member shared program-wide.
 */
#pragma once
#include "engine/render/Renderer.h"

class SocialSharePopup {
public:
    inline static engine::Picture Screenshot;
};
