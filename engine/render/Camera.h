// The perspective camera that looks at the scene along its local +z (x right, y up on the
// screen). Screen points are pixels with the origin at the bottom left; the screen size is the
// one the platform set on the engine. Its field of view is vertical down to `fitAspect`: a
// screen narrower than that shape sees as much across as that shape would, and more above
// and below, so what a frame of that shape shows stays whole on every screen (the UI canvas
// fits its reference rectangle the same way). The game projects touches and shakes the main camera;
// the renderer draws with its view and projection matrices. CameraRegistry is the engine's list of
// enabled cameras, so that Camera::main() never searches the scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"

namespace engine {

class CameraRegistry;

// Where a camera stands and what it sees, taken at one moment: enough to turn screen points
// into world points without walking the transform again. The touch service takes one per
// event, so every handler of the event projects with the same view, cheaply.
struct CameraView {
  Vector3 position;
  Quaternion rotation;
  float tanHalfFieldOfView = 0;
  float width = 1, height = 1;  // screen pixels

  // The world point at depth `screen.z` in front of the camera under the pixel (x, y).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  // The first enabled camera, in the order they were enabled, whose active object is tagged
  // "MainCamera"; null when there is none.
  static Camera* main();

  Camera() = default;
  Camera(const Camera& other);  // the copy is listed once it is enabled on its own object
  ~Camera() override;

  float fieldOfView = 60;      // degrees, vertical, on screens at least `fitAspect` wide
  float fitAspect = 0;         // width over height; 0 keeps the vertical view on every shape
  float nearClipPlane = 0.3f;  // world units in front of the camera
  float farClipPlane = 1000;   // world units
  Color backgroundColor = Color::black();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width over height
  // The vertical field of view on the current screen, in degrees: `fieldOfView`, widened on a
  // screen narrower than `fitAspect`.
  float verticalFieldOfView() const;

  // World to view space: the camera's placement undone (its scale is ignored). View space
  // keeps the camera's axes, so depth is view +z.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // View space to GL clip space (Matrix4x4::Perspective).
  Matrix4x4 projectionMatrix() const;

  // Pixels (x, y) and, as z, the depth in world units in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point at depth `screen.z` in front of the camera under the pixel (x, y).
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
  CameraView view() const;
  // From the near plane through the pixel, away from the camera.
  Ray ScreenPointToRay(Vector2 screen) const;
  // World units from the bottom to the top of the screen at `depth` in front of the camera,
  // whatever the screen's size: a share of the screen's height times this is world units.
  float ViewHeightAt(float depth) const { return 2 * depth * HalfHeightAtUnitDepth(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraRegistry;
  // Half the view's height at a depth of 1.
  float HalfHeightAtUnitDepth() const;

  CameraRegistry* registry_ = nullptr;  // where it is listed while enabled
};

class CameraRegistry {
 public:
  CameraRegistry() = default;
  CameraRegistry(const CameraRegistry&) = delete;
  CameraRegistry& operator=(const CameraRegistry&) = delete;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  int count() const { return static_cast<int>(cameras_.size()); }
  Camera* main() const;

 private:
  std::vector<Camera*> cameras_;  // in the order they were enabled
};

}  // namespace engine
