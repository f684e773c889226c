#pragma once
#include <glm/glm.hpp>

namespace Utils {

// Every fixed stage and camera pose. Local entries are relative to the camera's parent (the
// player while the camera rides on her); the others are world coordinates. Rotations are Euler
// degrees. The decimals are the shortest ones that give the intended 32-bit floats.
struct DeZarPosUtils {
    static inline const glm::vec3 OriginalCameraPos{0.06066656f, 1.3364371f, 3.1999998f};
    static inline const glm::vec3 OriginalCameraRot{0.0f, -180.0f, 0.0f};
    static inline const glm::vec3 StartRunCameraLocalPos{2.038f, 1.362f, 2.945333f};
    static inline const glm::vec3 StartRunLocalCameraRot{0.0f, -136.99f, 0.0f};
    static inline const glm::vec3 CameraHairMovePos{1.3f, 1.5f, 1.22f};
    static inline const glm::vec3 CameraHairMoveRot{0.0f, -122.3f, 0.001f};
    static inline const glm::vec3 CameraTopMovePos{1.3f, 1.36f, 1.22f};
    static inline const glm::vec3 CameraTopMoveRot{0.0f, -122.3f, 0.001f};
    static inline const glm::vec3 CameraPantsMovePos{1.3f, 1.0f, 1.22f};
    static inline const glm::vec3 CameraPantsMoveRot{0.0f, -122.3f, 0.001f};
    static inline const glm::vec3 CameraShoesMovePos{1.3f, 0.62f, 1.22f};
    static inline const glm::vec3 CameraShoesMoveRot{19.48f, -123.43f, 0.001f};
    static inline const glm::vec3 CameraEndLocalPos{-0.93f, 1.36f, 4.51f};
    static inline const glm::vec3 CameraEndLocalRot{0.0f, -180.0f, 0.0f};
    static inline const glm::vec3 OriginalPlayerPos{-2.94f, 0.543f, -0.1f};
    static inline const glm::vec3 OriginalPlayerRot{0.0f, 180.0f, 0.0f};
    static inline const glm::vec3 PlayerShowPos{-1.59f, 0.58f, -71.0f};
    static inline const glm::vec3 PlayerEndShowPos{-3.0f, 0.578345f, -69.48825f};
    static inline const glm::vec3 OriginalNpcPos{0.07f, 0.543f, -0.1f};
    static inline const glm::vec3 NpcShowPos{-1.59f, 0.58f, -71.0f};
    static inline const glm::vec3 NpcEndShowPos{-0.05f, 0.578f, -69.48f};
    static inline const glm::vec3 ManNpcProposalPos{-0.95f, 0.5f, -69.36f};
    static inline const glm::vec3 ManNpcOriginalPos{-8.78f, 0.42f, -74.031f};
    static inline const glm::vec3 ManNpcOriginalRot{0.0f, 180.0f, 0.0f};
    static inline const glm::vec3 ResultCameraPos{-2.94f, 2.583f, -75.528f};
};

} // namespace Utils
