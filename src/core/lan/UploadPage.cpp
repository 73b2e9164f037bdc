#include "UploadPage.h"

const QByteArray& uploadPage()
{
    static const QByteArray page = QByteArrayLiteral(R"page(<!doctype html>
<html lang="zh">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>绘匣 · 局域网导入</title>
<style>
body{font-family:-apple-system,"PingFang SC",sans-serif;background:#f4f1fa;color:#2f2a3d;max-width:560px;margin:60px auto;padding:24px}
h1{font-size:26px}
.card{background:#fff;border-radius:20px;padding:28px;box-shadow:0 10px 30px -12px rgba(90,60,140,.3)}
input[type=file]{width:100%;padding:12px;border:2px dashed #b9a7e0;border-radius:14px;background:#faf8ff;margin:14px 0}
button{background:linear-gradient(135deg,#8b5cf6,#6d4ce0);color:#fff;border:none;border-radius:13px;padding:13px 22px;font-size:16px;font-weight:600;cursor:pointer;width:100%}
.m{color:#706983;font-size:14px;margin-top:14px}
</style>
</head>
<body>
<div class="card">
<h1>绘匣 · 主题包导入</h1>
<p class="m">从电脑选择 .themepack（或包含多个包的 .json 数组）上传，导入到这台设备的绘匣工坊。</p>
<input type="file" id="f" accept=".themepack,.json,application/json">
<button onclick="up()">上传到绘匣</button>
<div class="m" id="s"></div>
</div>
<script>
async function up(){
const f=document.getElementById('f').files[0],s=document.getElementById('s');
if(!f){s.textContent='请先选择文件';return}
const b=new Uint8Array(await f.arrayBuffer());let t='';
for(let i=0;i<b.length;i++)t+=String.fromCharCode(b[i]);
s.textContent='上传中…';
const r=await fetch('/',{method:'POST',headers:{'Content-Type':'application/json'},body:JSON.stringify({base64:btoa(t),name:f.name})});
const j=await r.json();
s.textContent=j.ok?'导入成功 ✓':(j.error||'导入失败，请检查格式')}
</script>
</body>
</html>
)page");
    return page;
}
