/*
 * Makes the event write-only for scene data: reading reports an error and leaves the event
 * untouched, writing gives only the subscriber count.
 */
#include "game/movement/LevelStartEvent.h"


namespace engine {

bool Codec<game::LevelStartEvent>::Read(const json&, game::LevelStartEvent&, LoadContext& ctx,
                                        const JsonPath& at) {
    ctx.Error(at, "an event is subscribed to by code and cannot be set from data");
    return false;
}

json Codec<game::LevelStartEvent>::Write(const game::LevelStartEvent& v) {
    return json{{"subscribers", v.SubscriberCount()}};
}

} // namespace engine
