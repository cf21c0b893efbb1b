// Tile particles: show and play, stop and hide, the timed end of the landing burst; the template.

#include "gamekit/ParticlesGameTile.h"

#include "gamekit/KitArt.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Templates.h"

// Shows a trail of sparkles while a tile is dragged and a burst of stars when it lands, each on
// its own child object that is switched on to play and off to stop. PlayPlace ends the trail,
// starts the burst and asks for StopPlace by name after kPlaceSeconds, so the constructor
// registers that name first. The template function at the end builds the object and sets both
// child references; where a reference is empty, the calls skip those particles.
ParticlesGameTile::ParticlesGameTile() {
    RegisterInvokable("StopPlace", [this] { StopPlace(); });
}

void ParticlesGameTile::Awake() {
    if (dragParticles) dragParticles->SetActive(false);
    if (placeParticles) placeParticles->SetActive(false);
}

void ParticlesGameTile::PlayDrag() {
    // Set before the test below, so the flag follows the drag even for a tile without drag
    // particles.
    playing = true;
    if (!dragParticles) return;
    dragParticles->SetActive(true);
    PlayAllOnObject(dragParticles.get());
}

void ParticlesGameTile::StopDrag() {
    playing = false;
    if (!dragParticles) return;
    dragParticles->SetActive(false);
    StopAllOnObject(dragParticles.get());
}

void ParticlesGameTile::PlayPlace() {
    // Switches off a burst that is still showing, so a second landing starts its stars afresh.
    StopPlace();
    StopDrag();
    if (placeParticles) {
        placeParticles->SetActive(true);
        PlayAllOnObject(placeParticles.get());
    }
    // An earlier burst's pending stop stays, so two quick landings end together.
    Invoke("StopPlace", kPlaceSeconds);
}

void ParticlesGameTile::StopPlace() {
    // Also runs from the timer, possibly after StopAll has already ended the burst; switching it
    // off again changes nothing.
    if (!placeParticles) return;
    placeParticles->SetActive(false);
    StopAllOnObject(placeParticles.get());
}

void ParticlesGameTile::StopAll() {
    StopPlace();
    StopDrag();
}

void ParticlesGameTile::PlayAllOnObject(platform::GameObject* object) {
    if (!object) return;
    if (auto* own = object->GetComponent<platform::ParticleSystem>()) own->Play(false);
    for (auto* system : object->GetComponentsInChildren<platform::ParticleSystem>(true)) system->Play(false);
}

void ParticlesGameTile::StopAllOnObject(platform::GameObject* object) {
    if (!object) return;
    if (auto* own = object->GetComponent<platform::ParticleSystem>()) own->Stop(false);
    for (auto* system : object->GetComponentsInChildren<platform::ParticleSystem>(true)) system->Stop(false);
}

void ParticlesGameTile::SetDragEmit(float multiplier) {
    if (!dragParticles) return;
    for (auto* system : dragParticles->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        // Set outright, not multiplied onto the old value, so repeated calls do not add up. It
        // scales only the emission by distance: the trail's 10 per unit becomes 20 at a multiplier
        // of 2, while its rate over time stays 4.
        system->rateOverDistanceMultiplier = multiplier;
    }
}

void ParticlesGameTile::IncreaseDragEmit() { SetDragEmit(2.0f); }

void ParticlesGameTile::ResetDragEmit() { SetDragEmit(1.0f); }

// ---- template ----

namespace {
platform::ParticleSystem* AddSparkles(platform::GameObject* go, const std::string& pictureKey) {
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // Emission is left to PlayDrag and PlayPlace instead of starting when the object wakes.
    ps->playOnAwake = false;
    // Sparkles stay where they were emitted while the tile moves on; in local space they would
    // travel with the tile and leave no trail.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = 0.4f;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.0f);
    ps->colorOverLifetimeEnabled = true;
    // White leaves the start colours as they are, and only the alpha falls to 0, so particles fade
    // while they shrink.
    ps->colorOverLifetime =
        platform::Gradient::Between(platform::Color::White(), platform::Color(1, 1, 1, 0));
    ps->sortingOrder = 5;
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, pictureKey, [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

// A trail of sparkles behind a dragged tile and a burst of stars where it lands.
platform::GameObject* BuildParticlesGameTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ParticlesGameTile", parent);
    auto* holder = root->AddComponent<ParticlesGameTile>();

    platform::GameObject* drag = platform::GameObject::Create("DragParticles", root->transform());
    auto* trail = AddSparkles(drag, "particle_sparkle");
    trail->looping = true;
    trail->rateOverTime = 4.0f;
    // Adds to the rate over time: a tile held still gives 4 sparkles a second, one dragged at 3
    // units a second gives 4 + 30 = 34.
    trail->rateOverDistance = 10.0f;
    trail->startLifetime = platform::MinMaxFloat(0.4f, 0.7f);
    trail->startSpeed = platform::MinMaxFloat(0.2f, 0.8f);
    trail->startSize = platform::MinMaxFloat(0.25f, 0.45f);
    trail->startColorMin = kit::kSun;
    trail->startColorMax = kit::kPeach;

    platform::GameObject* place = platform::GameObject::Create("PlaceParticles", root->transform());
    auto* burst = AddSparkles(place, "particle_star");
    burst->looping = false;
    burst->duration = 1.0f;
    // No steady flow, so the stars come from the burst entry below alone.
    burst->rateOverTime = 0.0f;
    burst->bursts = {platform::ParticleBurst{0.0f, 18, 1, 0.01f}};
    // A star may live 0.9 seconds, so a kPlaceSeconds shorter than that would hide the last ones
    // before they have faded.
    burst->startLifetime = platform::MinMaxFloat(0.5f, 0.9f);
    burst->startSpeed = platform::MinMaxFloat(2.0f, 4.0f);
    burst->startSize = platform::MinMaxFloat(0.3f, 0.55f);
    burst->gravityModifier = 0.4f;
    burst->startColorMin = kit::kSun;
    burst->startColorMax = kit::kSky;

    holder->dragParticles = drag;
    holder->placeParticles = place;
    return root;
}

// Registers the builder during static initialisation, under the name MakeTileBody instantiates;
// the two strings must stay the same.
const platform::TemplateRegistrar kParticlesGameTileTemplate("ParticlesGameTile", BuildParticlesGameTile);
}  // namespace
