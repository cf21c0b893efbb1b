#pragma once
// Engine-internal registry of live objects and components; the frame loop drives it.

#include <functional>
#include <string>

namespace platform {
class Component;
class GameObject;

namespace detail {

// Runs a callback, logging an escaping std::exception at exception level so the frame goes on.
void Guarded(const char* where, const std::function<void()>& fn);

void RunStarts();
void RunUpdates();
void RunLateUpdates();
void TickInvokes();
void ProcessDestroyQueue();
void EndFrameCleanup();  // frees destroyed objects, compacts lists
void DestroyAllObjects(bool includeKept);
int ActiveSceneId();
void SetActiveSceneId(int id);
int LiveObjectCount();
void CancelInvokesOf(const Component* host);

}  // namespace detail
}  // namespace platform
