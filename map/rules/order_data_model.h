#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glintfall {

// The saved wait of the order whose timer runs (there is at most one): "OrderData.json".
class OrderDataModel {
public:
    OrderDataModel() = default;
    OrderDataModel(std::uint64_t startTime, std::uint64_t wallMs, int metalLevel, int woodLevel, int jewelryLevel)
        : orderStartTime(startTime),
          timeWallInMs(wallMs),
          metalMachineLvlId(metalLevel),
          woodMachineLvlId(woodLevel),
          jewelryMachineLvlId(jewelryLevel) {}

    std::uint64_t OrderStartTime() const { return orderStartTime; }
    void OrderStartTime(std::uint64_t v) { orderStartTime = v; }
    std::uint64_t TimeWallInMs() const { return timeWallInMs; }
    void TimeWallInMs(std::uint64_t v) { timeWallInMs = v; }
    int MetalMachineLvlId() const { return metalMachineLvlId; }
    void MetalMachineLvlId(int v) { metalMachineLvlId = v; }
    int WoodMachineLvlId() const { return woodMachineLvlId; }
    void WoodMachineLvlId(int v) { woodMachineLvlId = v; }
    int JewelryMachineLvlId() const { return jewelryMachineLvlId; }
    void JewelryMachineLvlId(int v) { jewelryMachineLvlId = v; }

    // Takes `ms` off the wait, stopping at 0.
    void Reduce(std::uint64_t ms) { timeWallInMs = timeWallInMs > ms ? timeWallInMs - ms : 0; }

    std::string ToJson() const;
    // Nothing for text that is not a complete record.
    static std::optional<OrderDataModel> FromJson(const std::string& text);

    static constexpr const char* kFileName = "OrderData.json";

private:
    std::uint64_t orderStartTime = 0;
    std::uint64_t timeWallInMs = 0;
    int metalMachineLvlId = 0;
    int woodMachineLvlId = 0;
    int jewelryMachineLvlId = 0;
};

}  // namespace glintfall
