/*
 * Gives the physics tests a ready engine, helpers that build simple bodies and a component that
 * logs contact events. A test creates objects through the helpers, moves time forward with Run and
 * then looks at transforms, logs or the physics world. Objects belong to the active scene, so the
 * references handed out end with the object or its scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace platform;

// Records every contact and trigger hook it receives.
class ContactLog : public Component, public CollisionListener {
  public:
    // Stores a copy, so the contact points can be read after the callback, but the pointers inside
    // still refer to live objects and dangle once those are freed.
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
    // Keeps just the other side's collider, which is enough to count exits.
    void OnCollisionExit(const Collision& c) override { exits.push_back(c.collider); }
    void OnTriggerEnter(Collider& other) override { triggerEnters.push_back(&other); }
    void OnTriggerExit(Collider& other) override { triggerExits.push_back(&other); }

    std::vector<Collision> enters;
    std::vector<Collider*> exits;
    std::vector<Collider*> triggerEnters;
    std::vector<Collider*> triggerExits;
};

// A headless engine with the physics system and helpers for a few bodies.
// The ground's top face is at y = 0.
struct PhysicsScene : ::testing::Test {
    Engine engine;

    PhysicsScene() {
        engine.GetLog().SetStderrEnabled(false);
        engine.AddSystem<PhysicsSystem>();
    }
    Scene& scene() { return engine.ActiveScene(); }
    // Looked up anew on each call, so after a scene load it gives the new scene's world.
    PhysicsWorld& world() { return PhysicsWorld::For(scene()); }
    // Adds a name that is not known yet, so tests can use layers without setting them up.
    int Layer(const char* name) { return engine.Layers().GetOrAdd(name); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Tick();
    }

    // The box stays put because it gets no Rigidbody. The size is the full edge length, not half
    // of it.
    GameObject& StaticBox(const char* name, glm::vec3 center, glm::vec3 size, const char* layer = "Ground") {
        GameObject& go = scene().CreateObject(name);
        go.SetLayer(Layer(layer));
        go.GetTransform().SetPosition(center);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
    GameObject& Ground(const char* layer = "Ground") {
        // Centre -0.5 plus half the height of 1 puts the top at 0, and the slab reaches 20 to each
        // side.
        return StaticBox("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, layer);
    }
    // A unit box with a rigid body.
    GameObject& Crate(const char* name, glm::vec3 position, float mass = 1.f, const char* layer = "Car") {
        GameObject& go = scene().CreateObject(name);
        go.SetLayer(Layer(layer));
        go.GetTransform().SetPosition(position);
        // The size is left at its default, on which the tests rely: a crate at rest on the ground
        // has its centre at 0.5.
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>().SetMass(mass);
        return go;
    }
};

}  // namespace physics_test
