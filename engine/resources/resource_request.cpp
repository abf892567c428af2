/*
 * An error empties the results before the request is finished and its listeners run.
 */
#include "engine/resources/resource_request.h"

namespace gf {

void ResourceRequest::Publish(std::string error) {
    if (!error.empty()) {
        m_text.reset();
        m_clip.reset();
        m_prefab.reset();
    }
    Finish(std::move(error));
    onCompleted.Invoke(*this);
}

}  // namespace gf
