/*
 * Converts between world space and screen pixels for a perspective camera and keeps the list from
 * which the main camera is picked. Both directions, and the projection matrix, take their extent
 * from HalfHeightAtUnitDepth, so drawing and picking agree on narrow screens too. Screen size and
 * the registry come from EngineParts::Current(). A camera joins the registry in OnEnable and
 * leaves it in OnDisable or its destructor, with registry_ recording which list holds it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSize.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

Camera* Camera::main() {
  return EngineParts::Current().cameras->main();
}

// registry_ is not copied and starts null; a copied value would make Add take the clone for listed
// and skip it.
Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      fieldOfView(other.fieldOfView),
      fitAspect(other.fitAspect),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      backgroundColor(other.backgroundColor) {}

Camera::~Camera() {
  if (registry_) registry_->Remove(*this);
}

int Camera::pixelWidth() const {
  // At least 1, so that aspect() never divides by zero.
  return std::max(1, EngineParts::Current().screen->width);
}

int Camera::pixelHeight() const {
  return std::max(1, EngineParts::Current().screen->height);
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return cameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale keeps view depth in world units, as WorldToScreenPoint also does.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(verticalFieldOfView(), aspect(), nearClipPlane, farClipPlane);
}

float Camera::verticalFieldOfView() const {
  return 2 * std::atan(HalfHeightAtUnitDepth()) / kDegToRad;
}

float Camera::HalfHeightAtUnitDepth() const {
  const float kept = std::tan(fieldOfView * kDegToRad * 0.5f);
  const float shape = aspect();
  // Holds the half width at kept * fitAspect. With fieldOfView 60, fitAspect 0.75 and a shape of
  // 0.5, 0.577 becomes 0.866, about 82 degrees vertically.
  return shape < fitAspect ? kept * fitAspect / shape : kept;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  float width = static_cast<float>(pixelWidth());
  float height = static_cast<float>(pixelHeight());
  Vector3 view = transform()->rotation().Inverse() * (world - transform()->position());
  // Negative behind the camera, which mirrors x and y; callers can tell by the sign of the
  // returned z.
  float halfHeight = HalfHeightAtUnitDepth() * view.z;
  float halfWidth = halfHeight * width / height;
  // A point in the camera's own plane has no screen position; it is put at the centre.
  float ndcX = halfWidth != 0 ? view.x / halfWidth : 0;
  float ndcY = halfHeight != 0 ? view.y / halfHeight : 0;
  return {(ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, view.z};
}

CameraView Camera::view() const {
  return {transform()->position(), transform()->rotation(), HalfHeightAtUnitDepth(),
          static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
  float ndcX = 2 * screen.x / width - 1;
  float ndcY = 2 * screen.y / height - 1;
  float halfHeight = tanHalfFieldOfView * screen.z;
  Vector3 view{ndcX * halfHeight * width / height, ndcY * halfHeight, screen.z};
  return position + rotation * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Depth 1 gives a direction that doesn't depend on nearClipPlane; measured from onNear it would
  // vanish when that plane is at 1.
  Vector3 atOne = ScreenToWorldPoint({screen.x, screen.y, 1});
  return Ray(onNear, atOne - transform()->position());
}

void Camera::OnEnable() {
  EngineParts::Current().cameras->Add(*this);
}

void Camera::OnDisable() {
  // Leaves the list it joined, whichever engine is current by now.
  if (registry_) registry_->Remove(*this);
}

void CameraRegistry::Add(Camera& camera) {
  if (camera.registry_ == this) return;
  if (camera.registry_) camera.registry_->Remove(camera);
  camera.registry_ = this;
  cameras_.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
  if (camera.registry_ != this) return;
  // The find succeeds because registry_ is set only where Add lists the camera; erase keeps the
  // others in enable order, which main() relies on.
  cameras_.erase(std::find(cameras_.begin(), cameras_.end(), &camera));
  camera.registry_ = nullptr;
}

Camera* CameraRegistry::main() const {
  // Listed cameras are enabled on active objects; only the tag is left to check.
  for (Camera* camera : cameras_)
    if (camera->gameObject()->tag == Camera::kMainCameraTag) return camera;
  return nullptr;
}

}  // namespace engine
