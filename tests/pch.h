// Precompiled for every test program: what the layers' own precompiled header holds, the test framework and
// the platform's most used headers.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../cmake/pch.h"
#include "platform/core/clock.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
