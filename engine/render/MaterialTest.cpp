/*
 * Checks that a clone's parameters part from its source's, and what getters return for names that
 * are absent or hold another kind.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class MaterialTest : public testing::EngineFixture {};

TEST_F(MaterialTest, ClonesAreIndependentAndStartFromShaderDefaults) {
    auto wipe = Material::Create("UI/Wipe");
    ASSERT_TRUE(wipe->shader());
    EXPECT_FLOAT_EQ(wipe->GetFloat("_Fill"), 1.0f); // a new wipe shows everything
    wipe->SetFloat("_Angle", 45);
    auto copy = wipe->Clone();
    copy->SetFloat("_Fill", 0.25f);
    EXPECT_FLOAT_EQ(wipe->GetFloat("_Fill"), 1.0f);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Fill"), 0.25f);
    // Set before Clone(), so the copy carries it; only _Fill was written afterwards.
    EXPECT_FLOAT_EQ(copy->GetFloat("_Angle"), 45.0f);
    EXPECT_EQ(copy->shader(), wipe->shader());
}

TEST_F(MaterialTest, MissingOrMismatchedParametersReadAsZero) {
    // With no shader there are no defaults, so the property list starts empty.
    Material material(nullptr);
    EXPECT_FALSE(material.HasProperty("_Amount"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Amount"), 0.0f);
    // color() asks HasProperty first, which is why an unset tint is white and not GetColor's
    // clear.
    EXPECT_EQ(material.color(), Color::White());
    material.SetColor("_TintColor", {1, 0.5f, 0, 0.25f});
    EXPECT_EQ(material.GetColor("_TintColor"), (Color{1, 0.5f, 0, 0.25f}));
    material.SetTexture("_NoiseTex", Texture::FromPixels(2, 2, nullptr));
    // The slot exists but holds a texture, so the float read falls back to 0.
    EXPECT_FLOAT_EQ(material.GetFloat("_NoiseTex"), 0.0f);
    EXPECT_NE(material.GetTexture("_NoiseTex"), nullptr);
    EXPECT_EQ(material.GetTexture("_TintColor"), nullptr);
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

} // namespace
} // namespace engine
