#pragma once
// The families of the default pack; each returns its jobs in catalogue order.

#include <vector>

#include "assetgen/AssetJob.h"

namespace assetgen {

std::vector<AssetJob> VoiceJobs();
std::vector<AssetJob> SoundEffectJobs();
std::vector<AssetJob> MusicJobs();
std::vector<AssetJob> FontJobs();
std::vector<AssetJob> WordPictureJobs();  // "img_" words, counting sets, stickers, player icons
std::vector<AssetJob> UiPictureJobs();    // shapes, tiles, stars, hands, bubbles, buttons, books, backgrounds
std::vector<AssetJob> MonkeyJobs();       // the characters' cut-out atlases and the small face atlases

}  // namespace assetgen
