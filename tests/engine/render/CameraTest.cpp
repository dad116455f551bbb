// The camera's screen conversions: pixels with the origin at the bottom left, depth in world
// units in front of the camera, and the view and projection matrices the renderer uses.

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "tests/engine/input/TouchScene.h"

namespace engine {
namespace {

using testing::MakeMainCamera;

// The tolerance applies to each axis by itself, not to the distance between the two points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where a camera stands, its angles in degrees, its vertical field of view in degrees and the
// screen size in pixels.
struct Placement {
  Vector3 position;
  Vector3 euler;
  float fieldOfView;
  int width, height;
};

TEST(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
  const Placement placements[] = {
      {{0, 0, -10}, {0, 0, 0}, 60, 1080, 1920},
      {{3, -2, 5}, {20, 35, 10}, 45, 1080, 1920},
      {{-8, 1, -4}, {-30, 200, 0}, 75, 1920, 1080},
      {{0, 12, 0}, {90, 0, 0}, 30, 640, 480},
  };
  // The same points serve all the placements, so some lie off the smaller screens, such as (1080,
  // 1920) on 640 x 480. The conversions must carry on past the edges without clamping.
  const Vector3 screens[] = {
      {0, 0, 1}, {1080, 1920, 8}, {540, 960, 10}, {17.5f, 1500, 0.5f}, {900, 33, 250}};
  for (const Placement& p : placements) {
    Engine engine;
    engine.screen() = {p.width, p.height};
    Camera* camera = MakeMainCamera(p.position, Quaternion::Euler(p.euler));
    camera->fieldOfView = p.fieldOfView;
    for (Vector3 screen : screens) {
      SCOPED_TRACE(::testing::Message()
                   << "camera at (" << p.position.x << ", " << p.position.y << ", " << p.position.z
                   << "), screen (" << screen.x << ", " << screen.y << ", " << screen.z << ")");
      Vector3 world = camera->ScreenToWorldPoint(screen);
      // The allowed error grows with depth, where float rounding weighs more: 0.004 at depth 1 and
      // about half a pixel at depth 250.
      ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f * (1 + screen.z));
      // The depth is the distance along the view axis, whatever the placement.
      Vector3 forward = camera->transform()->rotation() * Vector3::forward();
      // Projecting onto the forward axis tells this depth apart from the straight-line distance to
      // the camera, which is longer for points away from the centre.
      EXPECT_NEAR(Vector3::Dot(world - p.position, forward), screen.z, 1e-3f * (1 + screen.z));
    }
  }
}

TEST(CameraTest, ScreenAxesAreRightAndUpWithTheOriginBottomLeft) {
  Engine engine;
  engine.screen() = {1000, 1000};
  Camera* camera = MakeMainCamera({0, 0, 0});
  camera->fieldOfView = 90;  // at depth 1 the screen spans -1 to 1
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 1}), {-1, -1, 1}, 1e-5f);
  ExpectNear(camera->ScreenToWorldPoint({1000, 1000, 1}), {1, 1, 1}, 1e-5f);
  ExpectNear(camera->ScreenToWorldPoint({500, 500, 7}), {0, 0, 7}, 1e-5f);
  // Pixel 750 is half way from the centre to the right edge. At depth 2 that edge lies at x = 2,
  // so the point is at x = 1.
  ExpectNear(camera->ScreenToWorldPoint({750, 500, 2}), {1, 0, 2}, 1e-5f);
}

TEST(CameraTest, TheAspectComesFromTheScreenTheEngineWasGiven) {
  Engine engine;
  Camera* camera = MakeMainCamera({0, 0, 0});
  camera->fieldOfView = 90;
  EXPECT_EQ(camera->pixelWidth(), 1080);
  EXPECT_EQ(camera->pixelHeight(), 1920);
  // Portrait by default: the right edge at depth 1 lies at 1080 / 1920.
  EXPECT_NEAR(camera->ScreenToWorldPoint({1080, 960, 1}).x, 1080.0f / 1920.0f, 1e-5f);
  // The screen changes after the camera was made, so the aspect has to follow the engine's current
  // screen and not a value kept from creation.
  engine.screen() = {1920, 1080};
  EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-6f);
  EXPECT_NEAR(camera->ScreenToWorldPoint({1920, 540, 1}).x, 1920.0f / 1080.0f, 1e-5f);
}

// A screen narrower than the shape the camera fits sees as much across as that shape does,
// and more above and below; a wider one keeps the vertical view, and sees more at the sides.
TEST(CameraTest, OnAScreenNarrowerThanItsFitShapeTheViewWidensUpAndDown) {
  struct Case {
    int width, height;
    float halfWidth, halfHeight;  // of the view at depth 1
  };
  // Half the view height at depth 1 is the tangent of half the angle, here tan 30°, about 0.577.
  const float kept = std::tan(30 * 3.14159265f / 180);  // 60 degrees, vertical
  // For 1080 x 2520 the half width stays at 0.577 * 1080 / 1920 = 0.325, while the half height
  // grows to 0.577 * 2520 / 1920 = 0.758. The other screens are at least as wide as the fit shape,
  // so their half height stays at 0.577.
  const Case cases[] = {
      {1080, 1920, kept * 1080 / 1920, kept},                // the fit shape itself
      {1080, 2520, kept * 1080 / 1920, kept * 2520 / 1920},  // 9 : 21
      {1536, 2048, kept * 1536 / 2048, kept},                // 3 : 4, wider
      {1688, 780, kept * 1688 / 780, kept},                  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    Engine engine;
    engine.screen() = {c.width, c.height};
    Camera* camera = MakeMainCamera({0, 0, 0});
    camera->fieldOfView = 60;
    camera->fitAspect = 1080.0f / 1920.0f;
    // The top right pixel at depth 1 lands exactly half a view width and half a view height from
    // the axis.
    ExpectNear(
        camera->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 1}),
        {c.halfWidth, c.halfHeight, 1}, 1e-4f);
    EXPECT_NEAR(camera->ViewHeightAt(1), 2 * c.halfHeight, 1e-4f);
    // Dividing by 360 instead of 180 halves the angle while turning it into radians.
    EXPECT_NEAR(std::tan(camera->verticalFieldOfView() * 3.14159265f / 360), c.halfHeight, 1e-4f);
    // The renderer's projection agrees.
    Vector3 world{c.halfWidth * 0.5f, -c.halfHeight * 0.25f, 1};
    Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() *
                   Vector4{world.x, world.y, world.z, 1};
    Vector3 screen = camera->WorldToScreenPoint(world);
    // Dividing by w gives -1 to 1 across the screen; adding 1 and halving turns that into a share
    // of the width. Here x is half way to the right edge, 0.5, so the share is 0.75.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * static_cast<float>(c.width), screen.x, 0.05f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * static_cast<float>(c.height), screen.y, 0.05f);
  }
}

TEST(CameraTest, ATurnedCameraLooksAlongItsOwnZ) {
  Engine engine;
  engine.screen() = {1000, 1000};
  // Turned 90° about y: it looks along world +x, and its right is world -z.
  Camera* camera = MakeMainCamera({0, 0, 0}, Quaternion::Euler(0, 90, 0));
  camera->fieldOfView = 90;
  ExpectNear(camera->ScreenToWorldPoint({500, 500, 4}), {4, 0, 0}, 1e-4f);
  ExpectNear(camera->ScreenToWorldPoint({1000, 500, 1}), {1, 0, -1}, 1e-4f);
  // The point is 3 in front and 3 up. At 90 degrees the half height equals the depth, so it sits
  // on the top edge, pixel 1000, and in the middle across.
  ExpectNear(camera->WorldToScreenPoint({3, 3, 0}), {500, 1000, 3}, 1e-2f);
}

TEST(CameraTest, TheMatricesProjectAsWorldToScreenPointDoes) {
  Engine engine;
  Camera* camera = MakeMainCamera({1, 2, -6}, Quaternion::Euler(10, -25, 5));
  // The three points must lie between these planes for the clip depth checks below to hold.
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 100;
  // Points are multiplied on the right, so the view matrix acts first and the projection second.
  Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
  const Vector3 points[] = {{0, 0, 0}, {2, -1, 3}, {-4, 5, 20}};
  for (Vector3 world : points) {
    Vector4 clip = viewProjection * Vector4{world.x, world.y, world.z, 1};
    Vector3 screen = camera->WorldToScreenPoint(world);
    // 1080 and 1920 are the engine's default screen, which this test leaves as it is.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1080, screen.x, 0.05f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 1920, screen.y, 0.05f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f);  // view depth
    EXPECT_GT(clip.z / clip.w, -1);        // between the clip planes
    EXPECT_LT(clip.z / clip.w, 1);
  }
  Matrix4x4 roundTrip = camera->cameraToWorldMatrix() * camera->worldToCameraMatrix();
  ExpectNear(roundTrip.MultiplyPoint({3, 4, 5}), {3, 4, 5}, 1e-4f);
}

TEST(CameraTest, AScreenRayStartsOnTheNearPlaneAndPassesUnderThePixel) {
  Engine engine;
  Camera* camera = MakeMainCamera({0, 1, -10}, Quaternion::Euler(5, 10, 0));
  Ray ray = camera->ScreenPointToRay({200, 1500});
  // The origin is the pixel's point at near plane depth, not the camera's position.
  ExpectNear(ray.origin, camera->ScreenToWorldPoint({200, 1500, camera->nearClipPlane}), 1e-4f);
  EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
  Vector3 far = camera->ScreenToWorldPoint({200, 1500, 30});
  // The near point and a deeper point under the same pixel lie on one line through the camera, so
  // the direction between them must be the ray's own.
  Vector3 toFar = (far - ray.origin).Normalized();
  ExpectNear(toFar, ray.direction, 1e-4f);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = GameObject::Create("Untagged");
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* first = MakeMainCamera();
  Camera* second = MakeMainCamera();
  EXPECT_EQ(Camera::main(), first);
  // Disabling takes the camera off the list and enabling adds it at the end, so the second camera
  // stays the main one even after the first is back.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);  // listed again, now after the second
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  // The tag counts at the moment of the lookup: changing it takes effect at once, without the
  // camera being enabled again.
  first->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject()->tag = Camera::kMainCameraTag;
  Destroy(first->gameObject());
  // Destroy takes effect during the step, so the lookup and the count are checked after it.
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(engine.cameras().count(), 1);  // the untagged one
}

TEST(CameraTest, ACloneIsListedOnItsOwn) {
  Engine engine;
  Camera* original = MakeMainCamera();
  original->fieldOfView = 40;
  GameObject* copy = Instantiate(*original->gameObject());
  EXPECT_EQ(engine.cameras().count(), 2);
  EXPECT_EQ(copy->GetComponent<Camera>()->fieldOfView, 40);
  Destroy(original->gameObject());
  engine.Step(Engine::kFixedStep);
  // With the original gone the clone is found as the main camera, which also shows that it carries
  // the tag.
  EXPECT_EQ(Camera::main(), copy->GetComponent<Camera>());
}

}  // namespace
}  // namespace engine
