#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/prefab.h"

namespace gf {

class AudioClip;

enum class ResourceType { Text, Clip, Prefab };

// A resource load that finishes on a later frame. Poll IsDone() once per frame or co_await
// WaitFor(request); on failure Error() says why and the result is empty.
class ResourceRequest final : public AsyncOperation {
public:
    ResourceRequest(std::string path, ResourceType type, uint64_t issuedFrame)
        : m_path(std::move(path)), m_type(type), m_issuedFrame(issuedFrame) {}

    const std::string& Path() const { return m_path; }
    ResourceType Type() const { return m_type; }
    uint64_t IssuedFrame() const { return m_issuedFrame; }

    // Empty until done, and on failure.
    const std::shared_ptr<const std::string>& Text() const { return m_text; }
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    const std::shared_ptr<const Prefab>& GetPrefab() const { return m_prefab; }

    // Fires on the main thread when the request is done, successful or not.
    Event<ResourceRequest&> onCompleted;

private:
    friend class Resources;
    void Publish(std::string error);

    std::string m_path;
    ResourceType m_type;
    uint64_t m_issuedFrame;
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<AudioClip> m_clip;
    std::shared_ptr<const Prefab> m_prefab;
};

}  // namespace gf
