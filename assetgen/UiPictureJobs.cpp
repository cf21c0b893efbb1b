// placeholder
#include "assetgen/Families.h"
namespace assetgen {
std::vector<AssetJob> UiPictureJobs() { return {}; }
}  // namespace assetgen
