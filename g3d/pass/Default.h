#pragma once
// The pass that draws meshes into the current target: compiles the shaders of every pass
// object (its pass's shaders, the context's extra shaders, the lights), orders the objects by
// program then texture (numbered by first use) so that state changes are few, publishes the
// camera globals and issues one draw per object. Globals are uploaded when the program
// changes, parameters for every object.
#include "g3d/pass/Base.h"
#include "gsl/Ast.h"
#include "g3d/Vector.h"
#include "rt/Array.h"
#include "rt/Fn.h"

namespace gsl {
class ShaderList;
}
namespace g3d::shader {
class Buffers;
}

namespace g3d::pass {

class ShaderManager;

class Default : public Base {
public:
    explicit Default(rt::String name);

    pass::Object* draw(pass::Object* passes) override;
    // The pass's shader outputs: output.color.
    virtual rt::Array<gsl::Output*>* getOutputs();
    // Publishes the camera and frame globals; subclasses add their own.
    virtual void setGlobals();

    void initGlobals();
    void setupShaders(pass::Object* passes);
    gsl::ShaderList* processShaders(pass::Object* p, gsl::ShaderList* shaders);
    // Fills and uploads the parameters and textures of the draw being made.
    void uploadParams();
    void drawObject(pass::Object* p);

    ShaderManager* manager = nullptr;
    shader::Buffers* cachedBuffer = nullptr;
    rt::Int shaderCount = 1;
    rt::Int textureCount = 1;
    rt::Array<rt::Int>* shaderIdMap = new rt::Array<rt::Int>();   // by runtime-shader id
    rt::Array<rt::Int>* textureIdMap = new rt::Array<rt::Int>();  // by texture id
    bool sortPasses = true;
    rt::Int cameraView_id = 0;
    rt::Int cameraNear_id = 0;
    rt::Int cameraFar_id = 0;
    rt::Int cameraProj_id = 0;
    rt::Int cameraPos_id = 0;
    rt::Int cameraProjDiag_id = 0;
    rt::Int cameraProjFlip_id = 0;
    rt::Int cameraViewProj_id = 0;
    rt::Int cameraInverseViewProj_id = 0;
    rt::Int globalTime_id = 0;
    rt::Int pixelSize_id = 0;
    rt::Int globalModelView_id = 0;
    rt::Int globalModelViewInverse_id = 0;

protected:
    Vector* projDiag = new Vector();   // published values rewritten each draw
    Vector* pixelSize = new Vector();
    rt::Fn<void()> uploadParamsFn;     // what ctx->uploadParams is set to, made once
    // A list of the one output of path, for the passes' getOutputs.
    static rt::Array<gsl::Output*>* valueOutput(rt::String path);
};

}  // namespace g3d::pass
