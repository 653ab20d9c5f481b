/*
 * Passes text messages from posting threads to components found by object name. Post only appends
 * to a list; Deliver takes the whole list and looks up each message's receivers just before
 * calling them, so objects created by one message can receive the next.
 */
#include "platform/device/MessageQueue.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

MessageQueue& MessageQueue::Ensure(Engine& engine) {
    if (auto* queue = engine.GetSystem<MessageQueue>()) return *queue;
    return engine.AddSystem<MessageQueue>();
}

void MessageQueue::Post(std::string receiver, std::string method, std::string payload) {
    std::lock_guard lock(mMutex);
    mPending.push_back({std::move(receiver), std::move(method), std::move(payload)});
}

std::size_t MessageQueue::PendingCount() const {
    std::lock_guard lock(mMutex);
    return mPending.size();
}

void MessageQueue::Deliver(Engine& engine) {
    std::vector<Message> batch;
    {
        // The lock covers only the swap. Held during OnMessage, it would deadlock a receiver that
        // calls Post, as std::mutex is not recursive.
        std::lock_guard lock(mMutex);
        batch.swap(mPending);
    }
    for (const Message& message : batch) {
        // Collected first: a receiver may create or destroy objects.
        std::vector<Ref<Component>> targets;
        engine.Scenes().ForEachScene([&](Scene& scene) {
            for (const auto& root : scene.Roots()) {
                if (root->IsDestroyed() || !root->ActiveInHierarchy() || root->Name() != message.receiver)
                    continue;
                for (const auto& c : root->Components())
                    if (!c->IsDestroyed() && dynamic_cast<MessageReceiver*>(c.get()))
                        targets.emplace_back(c.get());
            }
        });
        if (targets.empty()) {
            engine.GetLog().Warningf("device: message {}.{} has no receiver; dropped", message.receiver,
                                     message.method);
            continue;
        }
        // An earlier receiver may have destroyed a later target, so each is checked again before
        // its call.
        for (const Ref<Component>& target : targets)
            if (Component* c = target.Get(); c && !c->IsDestroyed())
                dynamic_cast<MessageReceiver*>(c)->OnMessage(message.method, message.payload);
        // Counts messages, not calls: one message taken by three components adds 1.
        ++mDelivered;
    }
}

}  // namespace platform
