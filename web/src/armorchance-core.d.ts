// The core's module, built by emscripten (web/CMakeLists.txt).
declare module "armorchance-core" {
  const factory: () => Promise<unknown>;
  export default factory;
}
